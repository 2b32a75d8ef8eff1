/*
 * A small dialog showing a variable's old value above a spin box, with OK and Cancel. The caller
 * calls Prepare before exec and reads Value once the dialog is accepted.
 */
#include "workbench/debugger/VarChangeForm.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zandrel::workbench {

// Pixels reserved beside the title text for the window manager's buttons.
constexpr int TitleButtonsWidth = 120;

TVarChangeForm::TVarChangeForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("TVarChangeForm");
    auto* column = new QVBoxLayout(this);
    OldValueLabel = new QLabel(this);
    OldValueLabel->setObjectName("Label1");
    column->addWidget(OldValueLabel);
    varedit = new QSpinBox(this);
    varedit->setObjectName("varedit");
    // The spin box clamps to this range, which is where Prepare's clipping of larger old values
    // comes from.
    varedit->setRange(-10000, 10000);
    column->addWidget(varedit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OkBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void TVarChangeForm::Prepare(int number, int32_t oldValue)
{
    // The minimum width is the title's text width plus 120 pixels.
    setWindowTitle("Change value of var #" + QString::number(number));
    // Room for the whole title beside the window manager's buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + TitleButtonsWidth);
    OldValueLabel->setText("Old value: " + QString::number(oldValue));
    varedit->setValue(oldValue);
    // With the whole value selected, typing replaces it instead of appending to it.
    varedit->selectAll();
}

int32_t TVarChangeForm::Value() const
{
    // Returns the spin box's current value whichever way the dialog was closed, so the caller must
    // check the dialog's result first.
    return varedit->value();
}

} // namespace zandrel::workbench
