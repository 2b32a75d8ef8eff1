#pragma once
// "Edit Template Header file": the header text every new program from a template gets.
#include <QDialog>
#include <filesystem>

class QPlainTextEdit;

namespace zandrel::management {

class TEditTemplateHdrForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditTemplateHdrForm(QWidget* parent = nullptr);

    void SetTemplatesFolder(const std::filesystem::path& folder) { Folder = folder; }
    std::filesystem::path HeaderFile() const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::filesystem::path Folder;
    QPlainTextEdit* HeaderMemo;
};

} // namespace zandrel::management
