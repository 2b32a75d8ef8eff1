/*
 * Dialog that edits the template header file in Folder. Each showing reloads the text from disk,
 * and OK writes it back as CRLF lines. A failed write keeps the dialog open with its text.
 * SetTemplatesFolder must come before exec.
 */
#include "management/EditTemplateHdrForm.h"

#include "core/FileIo.h"
#include "management/FormSupport.h"
#include "management/ReadLinesOrNone.h"
#include "management/TemplateList.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zandrel::management {

TEditTemplateHdrForm::TEditTemplateHdrForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditTemplateHdrForm"));
    setWindowTitle(QStringLiteral("Edit Template Header file"));
    HeaderMemo = new QPlainTextEdit(this);
    HeaderMemo->setObjectName(QStringLiteral("HeaderMemo"));
    HeaderMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    HeaderMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HeaderMemo, 1);
    layout->addLayout(DialogButtonRow(this));
    resize(560, 380);
}

std::filesystem::path TEditTemplateHdrForm::HeaderFile() const
{
    // With an empty Folder this is the bare file name, which is taken from the working folder.
    return Folder / TemplateHeaderFileName;
}

void TEditTemplateHdrForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without a header file the text starts empty, and OK creates the file.
    HeaderMemo->setPlainText(LinesToText(ReadLinesOrNone(HeaderFile())));
}

void TEditTemplateHdrForm::accept()
{
    std::string contents;
    // Every line, including the last, gets "\r\n", so the written file always ends with a line
    // break.
    for (const std::string& line : TextToLines(HeaderMemo->toPlainText()))
        contents += line + "\r\n";
    // Written atomically, so a failed write leaves the earlier header file as it was.
    if (!WriteFileAtomically(HeaderFile(), contents)) {
        ShowMessage(this, windowTitle(), "Unable to write to " + HeaderFile().string());
        // Returning without QDialog::accept keeps the dialog and the edited text, so the user can
        // try again or cancel.
        return;
    }
    QDialog::accept();
}

} // namespace zandrel::management
