#pragma once
// The editor window: the source text of one program file, with a message log below
// it for compile reports, a "Go to ..." menu from an assembly of the text, and the
// file operations with their prompts.
#include "workbench/frame/HostedForm.h"
#include "workbench/editor/GoToTargets.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QMenu;
class QSplitter;
class QToolButton;

namespace zandrel::workbench {

class TEventMemo;
class TInterpreterOptions;
class TMessageLog;
class TZrbHighlighter;

class TEditForm : public THostedForm {
    Q_OBJECT
public:
    explicit TEditForm(TInterpreterOptions& settings, QWidget* parent = nullptr);

    // `byMainWindow`: the template chooser shows only when the settings ask for it.
    void NewFile(bool byMainWindow);
    void OpenBtnClick();
    // Reads the file into the editor as Open does after its dialog. On failure the
    // text and name stay as they were, the log and `error` (when given) say why.
    bool LoadFromFile(const std::string& fileName, std::string* error = nullptr);
    // False when the user cancelled or the file could not be written.
    bool Save();
    bool SaveAs();
    void Compile();
    // Selects the whole 1-based line when `select`, else puts the caret at its start.
    void GoToLine(int line, bool select);

    const std::string& FileName() const { return FFileName; }
    // Called after New, Open and a Save as that changed the name.
    std::function<void()> OnFileNameChange;

    THostedCaptionInfo CaptionInfo() const override;
    bool HasUnsavedWork() const override;
    bool ConfirmClose() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateToolbar();
    void CreateGoMenu();
    QToolButton* AddButton(QWidget* bar, const char* name, const QString& hint, const QString& text);
    // "Save changes?"; false when the user cancelled. `withCancel` offers Cancel.
    bool ConfirmDiscard(const QString& question, bool withCancel);
    bool WriteTo(const std::string& fileName);
    void SetFileName(const std::string& fileName);
    std::vector<std::string> TextLines() const;
    void FillGoMenu();
    void FillTargetMenu(QMenu* menu, const std::vector<TGoToTarget>& targets);
    void GoToLineNumber();
    void ShowErrorLine(int line);
    void RowChanged();
    void ShowCaretPosition();
    void SetFontName(const QString& name);
    void StepFontSize(int step);
    void ApplyFont(const QFont& font);

    TInterpreterOptions& Settings;
    std::string FFileName;
    QString PendingIndent;

    TEventMemo* EditMemo;
    TMessageLog* CompilerMsgMemo;
    TZrbHighlighter* Highlighter;
    QSplitter* Splitter1;
    QLabel* CursPosLabel;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton29;
    QToolButton* SpeedButton30;
    QMenu* GoMenu;
    QMenu* LabelsItem;
    QMenu* BanksByNItem;
    QMenu* BanksByAItem;
    QMenu* Definedeclarations1;
};

} // namespace zandrel::workbench
