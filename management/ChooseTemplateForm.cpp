/*
 * Dialog that lists the templates in Folder, previews the selected one, and on OK writes the
 * completed program into the target lines. Each showing reloads Items from Folder and refills the
 * list, so SetTemplatesFolder must come before exec, and list row n always matches Items[n].
 * Changing the row rebuilds Preview; accept combines Preview with the header file into the
 * program. Result stays false unless accept runs.
 */
#include "management/ChooseTemplateForm.h"

#include "management/FormSupport.h"
#include "management/ReadLinesOrNone.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zandrel::management {
TChooseTemplateForm::TChooseTemplateForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChooseTemplateForm"));
    setWindowTitle(QStringLiteral("New Zandrel program"));
    TemplateList = new QListWidget(this);
    TemplateList->setObjectName(QStringLiteral("TemplateList"));
    // Each change of row rebuilds Preview, which is what accept later turns into the program.
    connect(TemplateList, &QListWidget::currentRowChanged, this, &TChooseTemplateForm::ShowPreview);
    // A double-click acts like OK.
    connect(TemplateList, &QListWidget::itemDoubleClicked, this, &TChooseTemplateForm::accept);
    PreviewMemo = new QPlainTextEdit(this);
    PreviewMemo->setObjectName(QStringLiteral("PreviewMemo"));
    PreviewMemo->setReadOnly(true);
    PreviewMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PreviewMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    OpenEachTimeCb = new QCheckBox(QStringLiteral("Open this dialog with each new editor"), this);
    OpenEachTimeCb->setObjectName(QStringLiteral("OpenEachTimeCb"));
    // Checked by default; callers set the stored choice through SetOpensWithEachEditor.
    OpenEachTimeCb->setChecked(true);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Templates:"), this));
    left->addWidget(TemplateList, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Preview:"), this));
    right->addWidget(PreviewMemo, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    // The preview gets twice the width of the list.
    lists->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(DialogButtonRow(this, {OpenEachTimeCb}));
    resize(720, 460);
}

void TChooseTemplateForm::SetOpensWithEachEditor(bool opens)
{
    OpenEachTimeCb->setChecked(opens);
}

bool TChooseTemplateForm::OpensWithEachEditor() const
{
    return OpenEachTimeCb->isChecked();
}

void TChooseTemplateForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reset on each showing, so an OK from an earlier showing is not reported again.
    ResultOk = false;
    Items = ListTemplates(Folder);
    // Blocked so that clearing and refilling fires no row changes while Items and the list do not
    // yet match; the preview is then built once below.
    const QSignalBlocker blocker(TemplateList);
    TemplateList->clear();
    for (const TTemplateItem& item : Items)
        TemplateList->addItem(FromCp1252(item.Text));
    const int chosen = static_cast<int>(DefaultTemplateIndex(Items));
    TemplateList->setCurrentRow(chosen);
    // Called directly because the blocker kept setCurrentRow from sending its signal.
    ShowPreview(chosen);
}

void TChooseTemplateForm::ShowPreview(int row)
{
    // Row -1 comes with an empty list; Preview then keeps its earlier value, and accept uses that.
    if (row < 0 || row >= static_cast<int>(Items.size()))
        return;
    const std::filesystem::path& file = Items[static_cast<size_t>(row)].File;
    // An item with no file is previewed from no lines at all.
    Preview = ScanTemplate(file.empty() ? std::vector<std::string>{} : ReadLinesOrNone(file));
    PreviewMemo->setPlainText(LinesToText(Preview.Lines));
}

void TChooseTemplateForm::accept()
{
    // The header is read at OK time, so header edits made since the dialog opened are included.
    const std::vector<std::string> header = ReadLinesOrNone(Folder / TemplateHeaderFileName);
    std::vector<std::string> program = CompleteTemplate(Preview, header);
    // Without a target the program is dropped, but Result still reports OK.
    if (Target)
        *Target = std::move(program);
    ResultOk = true;
    QDialog::accept();
}

bool ChooseTemplate(QWidget* parent, const std::filesystem::path& templatesDir, std::vector<std::string>& lines)
{
    TChooseTemplateForm form(parent);
    form.SetTemplatesFolder(templatesDir);
    form.SetTargetLines(&lines);
    form.exec();
    // The return value of exec is not used; Result tells whether accept ran.
    return form.Result();
}

} // namespace zandrel::management
