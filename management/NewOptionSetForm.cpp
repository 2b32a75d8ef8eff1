/*
 * A modal dialog that asks for a title and file name, saves the given option set under that name
 * in the folder, and remembers the saved path. accept checks the name through NewOptionSetPath and
 * asks before overwriting. It then writes the title and default description into the caller's set
 * before saving. Cancelling writes a marker into the title field, which Cancelled tests
 * afterwards.
 */
#include "management/NewOptionSetForm.h"

#include "management/FormSupport.h"
#include "management/NewOptionSet.h"

#include <QFormLayout>
#include <QLineEdit>

namespace zandrel::management {
namespace {

const QString WindowCaption = QStringLiteral("New OptionSet");

} // namespace

TNewOptionSetForm::TNewOptionSetForm(std::filesystem::path folder, TOptionSet& options, QWidget* parent)
    : QDialog(parent), Folder(std::move(folder)), Options(options)
{
    setObjectName(QStringLiteral("NewOptionSetForm"));
    setWindowTitle(WindowCaption);
    EditTitle = new QLineEdit(this);
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    EditFileName = new QLineEdit(this);
    EditFileName->setObjectName(QStringLiteral("EditFileName"));
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Title:"), EditTitle);
    layout->addRow(QStringLiteral("File name (without .zco):"), EditFileName);
    layout->addRow(DialogButtonRow(this));
}

void TNewOptionSetForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fields are reset on every show rather than once in the constructor, so a reused dialog
    // starts from "Untitled" again.
    EditTitle->setText(QString::fromLatin1(UntitledText));
    EditFileName->setText(QString::fromLatin1(UntitledText));
    EditTitle->selectAll();
    EditTitle->setFocus();
}

bool TNewOptionSetForm::Cancelled() const
{
    return EditTitle->text() == QString::fromLatin1(CancelledTitle);
}

void TNewOptionSetForm::accept()
{
    const std::string fileName = ToCp1252(EditFileName->text());
    const std::optional<std::filesystem::path> path = NewOptionSetPath(Folder, fileName);
    if (!path) {
        ShowMessage(this, WindowCaption, "Please enter a file name without a folder.");
        return;
    }
    // Declining the overwrite keeps the dialog open with the options untouched.
    if (std::filesystem::exists(*path) && !AskYesNo(this, WindowCaption, OverwriteQuestion(fileName)))
        return;
    // The caller's set is changed before saving, so after a failed save it still carries the new
    // title and description.
    PrepareNewOptionSet(Options, ToCp1252(EditTitle->text()));
    try {
        Options.SaveToFile(*path);
    } catch (const std::exception& error) {
        // The dialog stays open, and Saved keeps its earlier value.
        ShowMessage(this, WindowCaption, error.what());
        return;
    }
    Saved = *path;
    QDialog::accept();
}

void TNewOptionSetForm::reject()
{
    // Escape and the window's close button also go through reject, so they set the marker too.
    EditTitle->setText(QString::fromLatin1(CancelledTitle));
    QDialog::reject();
}

} // namespace zandrel::management
