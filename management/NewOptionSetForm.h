#pragma once
// Copies an option set into a new file of the option set folder.
#include "core/OptionSet.h"

#include <QDialog>
#include <filesystem>

class QLineEdit;

namespace zandrel::management {

class TNewOptionSetForm : public QDialog {
    Q_OBJECT
public:
    // `options` is the set that is copied; it takes the new title and description.
    TNewOptionSetForm(std::filesystem::path folder, TOptionSet& options, QWidget* parent = nullptr);

    // The title field reads "***cancelled" after Cancel.
    bool Cancelled() const;
    const std::filesystem::path& SavedPath() const { return Saved; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::filesystem::path Folder;
    TOptionSet& Options;
    std::filesystem::path Saved;
    QLineEdit* EditTitle;
    QLineEdit* EditFileName;
};

} // namespace zandrel::management
