#pragma once
// "New Zandrel program": the template a new program starts from, with a preview.
#include "management/TemplateList.h"
#include "management/TemplatePreview.h"

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;

namespace zandrel::management {

class TChooseTemplateForm : public QDialog {
    Q_OBJECT
public:
    explicit TChooseTemplateForm(QWidget* parent = nullptr);

    void SetTemplatesFolder(const std::filesystem::path& folder) { Folder = folder; }
    // The lines that receive the new program on OK.
    void SetTargetLines(std::vector<std::string>* lines) { Target = lines; }
    // False until OK is pressed.
    bool Result() const { return ResultOk; }
    // The setting "Open this dialog with each new editor".
    void SetOpensWithEachEditor(bool opens);
    bool OpensWithEachEditor() const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowPreview(int row);

    std::filesystem::path Folder;
    std::vector<std::string>* Target = nullptr;
    bool ResultOk = false;
    std::vector<TTemplateItem> Items;
    TTemplatePreview Preview;
    QListWidget* TemplateList;
    QPlainTextEdit* PreviewMemo;
    QCheckBox* OpenEachTimeCb;
};

// Shows the chooser; true, with `lines` holding the new program, after OK.
bool ChooseTemplate(QWidget* parent, const std::filesystem::path& templatesDir, std::vector<std::string>& lines);

} // namespace zandrel::management
