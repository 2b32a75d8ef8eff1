#pragma once
// "Select programs": the programs of a simulation, picked from the tree of program
// files below the root folder; also converts programs and keeps program lists.
#include "management/ProgramSelection.h"
#include "management/ProgramTree.h"

#include <QDialog>
#include <filesystem>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zandrel::management {

class TSelProgsForm : public QDialog {
    Q_OBJECT
public:
    // Close results: OK (the dialog's Accepted), Cancel, and the wish to choose
    // another root folder.
    static constexpr int ResultOk = QDialog::Accepted;
    static constexpr int ResultCancel = 2;
    static constexpr int ResultChangeRoot = 4;

    explicit TSelProgsForm(QWidget* parent = nullptr);

    void SetRootFolder(const std::filesystem::path& folder);
    const std::filesystem::path& RootFolder() const { return Root; }
    const std::vector<TStoreProgData>& SelectedPrograms() const { return Selection.Entries(); }
    int ProgramCount() const { return Count; }

    void ScanTree();
    // False, with the limit message shown, when the selection is full.
    bool AddProgram(const TStoreProgData& program);
    void ShowInformation(const std::filesystem::path& path);
    void SaveSelectionTo(const std::filesystem::path& file);
    void LoadSelectionFrom(const std::filesystem::path& file);
    // Converts the file to ".zbi" beside it and scans the tree again.
    void ConvertProgram(const std::filesystem::path& path);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void AddNodes(QTreeWidgetItem* parent, const std::vector<TProgramTreeNode>& nodes);
    void ShowCount(int count);
    void FillSelectionList(int current);
    const TStoreProgData* HighlightedProgram() const;
    int CurrentEntry() const;

    void AddBtnClick();
    void RemoveBtnClick();
    void ClearBtnClick();
    void MoveBtnClick(bool up);
    void SaveSelBtnClick();
    void LoadSelBtnClick();
    void ConvertBtnClick();

    std::filesystem::path Root;
    TProgramSelection Selection;
    std::vector<TStoreProgData> TreePrograms;
    int Count = 0;

    QLabel* PathLabel;
    QTreeWidget* ProgTree;
    QLabel* CountLabel;
    QLabel* ConvertedLabel;
    QListWidget* SelList;
    QLabel* FileNameLabel;
    QLabel* SizeLabel;
    QLabel* FirstTitleLabel;
    QLabel* FirstValueLabel;
    QLabel* SecondTitleLabel;
    QLabel* SecondValueLabel;
    QLabel* AuthorLabel;
};

// Shows the dialog until it closes with OK or Cancel, offering a folder choice and
// reopening it whenever the user asks for another root folder. Returns the result
// (ResultOk or ResultCancel); `rootFolder` holds the folder chosen last.
int RunProgramSelection(TSelProgsForm& form, std::filesystem::path& rootFolder);

} // namespace zandrel::management
