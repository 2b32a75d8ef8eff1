#pragma once
// The workbench's frame: toolbar, logo area, status line, and the hosted editor,
// simulation and tournament windows with one toolbar button each. It owns the
// application settings, read at start and written back when it is destroyed.
#include "workbench/settings/InterpreterOptions.h"
#include "workbench/frame/MainCaption.h"

#include <QList>
#include <QMainWindow>
#include <QStyle>
#include <array>
#include <filesystem>
#include <functional>

class QLabel;
class QStackedLayout;
class QTimer;
class QToolButton;

namespace zandrel::workbench {

class TDCBImgButton;
class THostedForm;
class TPrefsForm;
class TTempInfoForm;

constexpr const char* HomePageAddress = "https://zandrel.example.org/";

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Creates hosted windows of one kind; the windows of later subsystems register here.
    using HostedFactory = std::function<THostedForm*(TMainForm& main)>;

    // `programDir` holds the program, its data folders and (when writable) the settings.
    explicit TMainForm(std::filesystem::path programDir, QWidget* parent = nullptr);
    // The user's programs, templates and option sets are in `dataFolder`; the settings
    // beside the program when `userFilesInProgramDir`, else in the user's configuration.
    TMainForm(std::filesystem::path programDir, std::filesystem::path dataFolder, bool userFilesInProgramDir,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    const std::filesystem::path& ProgramDir() const { return FProgramDir; }
    const std::filesystem::path& DataFolder() const { return FDataFolder; }
    const std::filesystem::path& SettingsFile() const { return FSettingsFile; }
    TInterpreterOptions& Settings() { return FSettings; }

    void SetFactory(THostedKind kind, HostedFactory factory);
    // What the "Replay" button does: asks for a replay file and opens it.
    void SetReplayOpener(std::function<void(TMainForm& main)> opener);

    // The "New ..." buttons: a window of that kind from its factory, captioned with
    // the kind's next number and hosted; none when no factory is registered.
    THostedForm* NewHostedWindow(THostedKind kind);
    // Captions `form` as the "New ..." buttons do and hosts it.
    THostedForm* HostNewWindow(THostedKind kind, THostedForm* form);

    int HostWindow(THostedForm* form);
    void ActivateHosted(int index);
    void CloseHosted(int index);
    int ActiveIndex() const { return FActiveIndex; }
    const QList<THostedForm*>& HostedWindows() const { return FHosted; }
    TDCBImgButton* ToolbarButton(int index) const;

    void ShowStatus(const QString& text);
    void RefreshCaption();
    void UpdateCycleCountLabel();
    // One more simulation cycle run somewhere in the workbench.
    void IncrementCycleCount();
    void StopAllSimulations();
    void RefreshOptionSetLists();

    // Writes the help pages and returns the page to open; throws on failure.
    std::filesystem::path GenerateHelp();

    TPrefsForm* Prefs() const { return FPrefsForm; }

public slots:
    void NewEditBtnClick();
    void NewTourBtnClick();
    void NewSimBtnClick();
    void OpenReplayBtnClick();
    void OptsButtonClick();
    void SpeedButton1Click();
    void HelpBtnClick();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::filesystem::path FProgramDir;
    std::filesystem::path FDataFolder;
    std::filesystem::path FSettingsFile;
    TInterpreterOptions FSettings;
    QList<THostedForm*> FHosted;
    QList<TDCBImgButton*> FButtons;
    int FActiveIndex = -1;
    std::array<int, 4> FNextNumber{1, 1, 1, 1};
    std::array<HostedFactory, 4> FFactories;
    std::function<void(TMainForm& main)> ReplayOpener;
    bool FClosingAnimationDone = false;

    QToolButton* NewEditBtn;
    QToolButton* NewTourBtn;
    QToolButton* NewSimBtn;
    QToolButton* OpenReplayBtn;
    QToolButton* OptsButton;
    QToolButton* SpeedButton1;
    QToolButton* HelpBtn;
    QWidget* ToolbarOuterHostPanel;
    QWidget* ToolbarInnerHostPanel;
    QToolButton* ToolbarScrollLeftBtn;
    QToolButton* ToolbarScrollRightBtn;
    QTimer* ToolbarScrollTimer;
    QTimer* StatusLineClearTimer;
    QLabel* StatusBarLabel;
    QLabel* CycleCountLabel;
    QLabel* Label1;
    QWidget* HostingPanel;
    QStackedLayout* HostingLayout;
    QWidget* LogoArea;
    TPrefsForm* FPrefsForm;
    TTempInfoForm* FTempInfoForm;
    bool FScrollTowardsStart = false;

    QWidget* CreateToolbar();
    QWidget* CreateLogoArea();
    QWidget* CreateStatusLine();
    QToolButton* CreateToolButton(const char* name, const QString& text, const QString& hint,
                                  QStyle::StandardPixmap icon);
    void UpdateNewButtons();
    void UpdateToolbar();
    void ToolbarScrollTimerTimer();
    void RestoreWindowPlace();
    void StoreWindowPlace();
    void SaveSettings();
    void PlayClosingAnimation();
    // Each hosted window with unsaved work comes to the front and asks about it; false
    // when the player cancelled.
    bool HostedWindowsAgreeToClose();
    int IndexOf(const THostedForm* form) const;
    void LabelHostButton(TDCBImgButton& button, const THostedForm& form);
};

} // namespace zandrel::workbench
