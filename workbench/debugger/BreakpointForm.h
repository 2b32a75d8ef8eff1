#pragma once
// "Edit Breakpoint": the pass count and the condition of one breakpoint.
#include "workbench/debugger/Breakpoints.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace zandrel::workbench {

class TBreakpointForm : public QDialog {
    Q_OBJECT
public:
    explicit TBreakpointForm(QWidget* parent = nullptr);

    void Prepare(const TBreakpoint& breakpoint);
    // The breakpoint as the controls describe it, its pass counter started afresh.
    TBreakpoint Result() const;

private:
    int32_t Key = 0;
    QLabel* PlaceLabel;
    QSpinBox* SpinEdit1;
    QCheckBox* CheckBox1;
    QComboBox* CondBox;
    QComboBox* ComboBox2;
    QSpinBox* SpinEdit2;

    void UpdateCondition();
};

} // namespace zandrel::workbench
