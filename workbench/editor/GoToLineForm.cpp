/*
 * A dialog with one line-number field and the standard button row; callers read the number through
 * Line() after it is accepted.
 */
#include "workbench/editor/GoToLineForm.h"

#include "core/Text.h"
#include "management/FormSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zandrel::workbench {

TGoToLineForm::TGoToLineForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GoToLineForm"));
    setWindowTitle(QStringLiteral("Go to line"));
    LineEdit = new QLineEdit(this);
    LineEdit->setObjectName(QStringLiteral("LineEdit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Line number:"), this));
    layout->addWidget(LineEdit);
    layout->addLayout(management::DialogButtonRow(this));
}

void TGoToLineForm::accept()
{
    // Surrounding blanks are trimmed before parsing. Any 32-bit integer is taken, zero and
    // negatives included. Other text leaves the dialog open with a message, and FLine keeps its
    // previous value.
    const std::optional<int32_t> line = ParseInt32(LineEdit->text().trimmed().toStdString());
    if (!line) {
        management::ShowMessage(this, windowTitle(), "Please enter a valid number.");
        return;
    }
    FLine = *line;
    QDialog::accept();
}

} // namespace zandrel::workbench
