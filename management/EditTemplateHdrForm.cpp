#include "management/EditTemplateHdrForm.h"

#include "core/FileIo.h"
#include "management/FormSupport.h"
#include "management/TemplateList.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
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
    auto* okBtn = new QPushButton(QStringLiteral("OK"), this);
    okBtn->setObjectName(QStringLiteral("OkBtn"));
    auto* cancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    cancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(okBtn, &QPushButton::clicked, this, &TEditTemplateHdrForm::accept);
    connect(cancelBtn, &QPushButton::clicked, this, &TEditTemplateHdrForm::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HeaderMemo, 1);
    layout->addLayout(buttons);
    resize(560, 380);
}

std::filesystem::path TEditTemplateHdrForm::HeaderFile() const
{
    return Folder / TemplateHeaderFileName;
}

void TEditTemplateHdrForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    std::vector<std::string> lines;
    try {
        lines = ReadFileLines(HeaderFile());
    } catch (const std::exception&) {
        // No header file yet: OK creates it.
    }
    HeaderMemo->setPlainText(LinesToText(lines));
}

void TEditTemplateHdrForm::accept()
{
    std::string contents;
    for (const std::string& line : TextToLines(HeaderMemo->toPlainText()))
        contents += line + "\r\n";
    if (!WriteFileAtomically(HeaderFile(), contents)) {
        ShowMessage(this, windowTitle(), "Unable to write to " + HeaderFile().string());
        return;
    }
    QDialog::accept();
}

} // namespace zandrel::management
