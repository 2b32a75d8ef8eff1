#pragma once
// "Configure OptionSets": every option set of the option set folder, edited one at a
// time and saved together on OK.
#include "management/OptionSetList.h"

#include <QDialog>
#include <filesystem>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QTabWidget;

namespace zandrel::management {

enum class TOptionPage;

class TOptionSetForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionSetForm(QWidget* parent = nullptr);

    void SetOptionSetFolder(const std::filesystem::path& folder) { Folder = folder; }
    // The option set shown first: the one with this title, else the first.
    void SetStartTitle(const std::string& title) { StartTitle = title; }

    const std::vector<TOptionSetEntry>& Entries() const { return List; }
    int ShownIndex() const { return Shown; }
    bool Changed() const { return ChangedFlag; }

    // What the buttons do once their file dialog has given a file.
    void LoadShownFrom(const std::filesystem::path& file);
    void SaveShownTo(const std::filesystem::path& file);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildSimulationPage();
    QWidget* BuildTimingPage();
    QWidget* BuildDurationPage(TOptionPage page);
    QLineEdit* NumberEdit(const char* controlName);
    QWidget* SwitchedValue(const char* checkName, const char* editName, const char* offPanelName);
    QRadioButton* Radio(const char* name, const QString& text);
    void WatchForChanges(QWidget* control);

    void LoadList();
    void RebuildCombo();
    void ShowEntry(int index);
    void FillControls(const TOptionSet& options);
    // The shown option set takes the controls' values; false (with a message naming
    // the field) when a value cannot be taken.
    bool CopyControls();
    // Copies the controls and saves every option set of the list.
    bool SaveAll();
    // When something was edited: asks, and saves on Yes. False when saving failed.
    bool AskSaveChanges();
    void UpdateOffPanels();
    void UpdateLanguageLabels();
    void CheckGridSize();

    void ComboChange(int index);
    void ResetBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void CopyNewBtnClick();

    std::filesystem::path Folder;
    std::string StartTitle;
    std::vector<TOptionSetEntry> List;
    int Shown = -1;
    bool ChangedFlag = false;
    bool Filling = false;
    bool ReportingGridSize = false;

    QComboBox* OptionSetCombo;
    QTabWidget* Pages;
    QWidget* SimulationPage;
    QLineEdit* EditTitle;
    QLineEdit* EditSubtitle;
    QPlainTextEdit* MemoDesc;
    QSlider* LSBar;
    QLabel* LevelLabels[3];
    QLineEdit* EditFields;
    std::map<std::string, QLineEdit*> NumberEdits;
    std::map<std::string, QCheckBox*> FlagChecks;
    std::map<std::string, QStackedWidget*> OffStacks;
    QRadioButton* NoFATRb;
    QRadioButton* FATRb;
    QRadioButton* NutCrackerRb;
    QRadioButton* NoNutCrackerRb;
};

// Shows the option set editor on the option set folder, starting with the set titled
// `startTitle`; returns the dialog's result (QDialog::Accepted after OK).
int ShowOptionSetEditor(QWidget* parent, const std::filesystem::path& optionSetDir, const std::string& startTitle = "");

} // namespace zandrel::management
