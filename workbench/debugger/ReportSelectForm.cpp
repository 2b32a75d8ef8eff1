/*
 * Builds a dialog with one check box for each fatal runtime error code from 1 to 21 that has a
 * message, all checked at first. ReportSelectForm holds one shared instance that is created on
 * demand, and ReportsFatalError reads a code's box from it live, so unchecking a box takes effect
 * on the next query. A code without a box is never reported.
 */
#include "workbench/debugger/ReportSelectForm.h"

#include "core/Errors.h"
#include "workbench/widgets/GradBtn.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace zandrel::workbench {
namespace {

// Highest fatal code; the box vector gets one more slot, so a code indexes it directly.
constexpr int32_t LastFatalCode = 21;
constexpr int CheckBoxPitch = 20;

} // namespace

TReportSelectForm::TReportSelectForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("TReportSelectForm");
    setWindowTitle("Zandrel Workshop");
    auto* column = new QVBoxLayout(this);
    auto* title = new QLabel("Details of error reporting", this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    column->addWidget(title);
    column->addWidget(new QLabel("Report only the following types of fatal errors:", this));
    auto* CalcBevel = new QFrame(this);
    CalcBevel->setObjectName("CalcBevel");
    CalcBevel->setFrameShape(QFrame::StyledPanel);
    // Slots start null, so index 0 and codes without a message have no box.
    CheckBoxes.fill(nullptr, LastFatalCode + 1);
    int top = 4;
    // Boxes are placed by hand inside the frame, 20 pixels apart; top advances only for codes that
    // get a box, so skipped codes leave no gap.
    for (int32_t code = 1; code <= LastFatalCode; ++code) {
        const std::string message = RuntimeMessage(code);
        if (message.empty())
            continue;
        auto* box = new QCheckBox(QString::fromStdString(message), CalcBevel);
        box->setObjectName(QString("ReportCode%1").arg(code));
        box->setChecked(true);
        box->move(8, top);
        box->adjustSize();
        top += CheckBoxPitch;
        CheckBoxes[code] = box;
    }
    // The frame's height follows the last box: with all 21 codes, 4 + 21 × 20 + 4 = 428 pixels.
    CalcBevel->setMinimumSize(380, top + 4);
    column->addWidget(CalcBevel);
    auto* note = new QLabel("Note: if error reporting is turned off in the simulation window, no errors will be "
                            "reported at all.",
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    auto* GradBtn1 = new TGradBtn(this);
    GradBtn1->setObjectName("GradBtn1");
    GradBtn1->setText("O&K");
    // OK only closes the dialog; the choices live on in the check boxes themselves.
    connect(GradBtn1, &TGradBtn::clicked, this, &QDialog::accept);
    column->addWidget(GradBtn1, 0, Qt::AlignHCenter);
}

QCheckBox* TReportSelectForm::CheckBoxOf(int32_t code) const
{
    // Codes outside the vector, negative ones included, give null rather than an out-of-range
    // read.
    return code >= 0 && code < CheckBoxes.size() ? CheckBoxes[code] : nullptr;
}

bool TReportSelectForm::IsReported(int32_t code) const
{
    const QCheckBox* box = CheckBoxOf(code);
    return box && box->isChecked();
}

TReportSelectForm& ReportSelectForm()
{
    // The QPointer becomes null if the form is deleted, and the next call then builds a fresh form
    // with every box checked again; the form has no parent.
    static QPointer<TReportSelectForm> form;
    if (!form)
        form = new TReportSelectForm;
    return *form;
}

bool ReportsFatalError(int32_t code)
{
    // The first query creates the form, so until the player unchecks a box every code with a
    // message counts as reported.
    return ReportSelectForm().IsReported(code);
}

} // namespace zandrel::workbench
