#pragma once
// The preferences dialog: folders and defaults for new windows, editor choices, and
// the sixteen program colours. OK stores into the settings; Cancel stores nothing.
#include "workbench/settings/InterpreterOptions.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace zandrel::workbench {

class TRoboGrid;
struct TFieldClickEvent;

class TPrefsForm : public QDialog {
    Q_OBJECT
public:
    // Showing the dialog with this tag puts the focus on the root directory, selected.
    static constexpr int FocusRootDirTag = 123;

    TPrefsForm(TInterpreterOptions& settings, QWidget* parent = nullptr);

    int Tag = 0;

    QTabWidget* PageControl;
    QLineEdit* RobotRootDirEdit;
    QComboBox* OptionSetComboBox;
    QCheckBox* NewSimOpensSelProgsDlgCb;
    QRadioButton* TemplateRb;
    QRadioButton* OpenProgRb;
    QRadioButton* NoDialogRb;
    QCheckBox* AutoIndentCb;
    QPushButton* Button1;
    TRoboGrid* RoboGrid2;
    TRoboGrid* RoboGrid1;
    QLabel* ColorNumberLabel;
    QSlider* TrackBar2; // 255 − blue
    QSlider* TrackBar3; // 255 − green
    QSlider* TrackBar4; // 255 − red
    QFrame* P;
    QLineEdit* Edit1;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    // The slot the colour page edits, 0..15.
    int SelectedSlot() const { return FSlot; }
    const std::array<int32_t, ProgramColorSlots>& EditedColors() const { return FColors; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TInterpreterOptions& FSettings;
    std::array<int32_t, ProgramColorSlots> FColors{};
    int FSlot = 0;
    bool FColorsPageShown = false;

    QWidget* CreateGeneralPage();
    QWidget* CreateEditorPage();
    QWidget* CreateColorsPage();
    void FillOptionSetList();
    void RoboGrid2FieldClick(const TFieldClickEvent& event);
    void SelectSlot(int slot);
    void TrackBarChange();
    void ShowSlotColor();
    void PaintColorRobots();
};

} // namespace zandrel::workbench
