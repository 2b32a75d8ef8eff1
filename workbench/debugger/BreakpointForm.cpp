/*
 * Builds the "Edit Breakpoint" dialog and converts between its controls and a TBreakpoint. Prepare
 * loads a breakpoint into the controls, and after exec the caller reads Result. The key stays in a
 * field, since no control holds it. The condition row (variable, comparison, value) is enabled
 * only while the "stop only if" box is checked, and UpdateCondition keeps that in step.
 */
#include "workbench/debugger/BreakpointForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace zandrel::workbench {

TBreakpointForm::TBreakpointForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("TBreakpointForm");
    setWindowTitle("Edit Breakpoint");
    auto* grid = new QGridLayout(this);
    PlaceLabel = new QLabel(this);
    PlaceLabel->setObjectName("PlaceLabel");
    grid->addWidget(PlaceLabel, 0, 0, 1, 4);
    grid->addWidget(new QLabel("Pass count:", this), 1, 0);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    // A pass count below 1 would never stop; Pass treats such values as 1.
    SpinEdit1->setRange(1, 32767);
    grid->addWidget(SpinEdit1, 1, 1);
    grid->addWidget(new QLabel("iterations", this), 1, 2);
    grid->addWidget(new QLabel("Condition:", this), 2, 0);
    CheckBox1 = new QCheckBox("stop only if", this);
    CheckBox1->setObjectName("CheckBox1");
    grid->addWidget(CheckBox1, 2, 1, 1, 3);
    CondBox = new QComboBox(this);
    CondBox->setObjectName("CondBox");
    // Item index = variable number - 1, so index 0 is "#1".
    for (int number = 1; number <= 20; ++number)
        CondBox->addItem("#" + QString::number(number));
    grid->addWidget(CondBox, 3, 1);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName("ComboBox2");
    // Item index = the TCompare value, because CompareTexts follows the enum's order.
    for (const char* text : CompareTexts)
        ComboBox2->addItem(text);
    grid->addWidget(ComboBox2, 3, 2);
    SpinEdit2 = new QSpinBox(this);
    SpinEdit2->setObjectName("SpinEdit2");
    // setValue clamps to these ranges, so a larger value loaded in Prepare shows clamped.
    SpinEdit2->setRange(-32768, 32767);
    grid->addWidget(SpinEdit2, 3, 3);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OkBtn");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 4, 0, 1, 4);
    connect(CheckBox1, &QCheckBox::toggled, this, &TBreakpointForm::UpdateCondition);
    // The box starts unchecked, so the condition controls start disabled.
    UpdateCondition();
}

void TBreakpointForm::Prepare(const TBreakpoint& breakpoint)
{
    Key = breakpoint.Key;
    PlaceLabel->setText(QString::fromStdString(BreakpointCaption(breakpoint.Key)));
    SpinEdit1->setValue(breakpoint.PassCount);
    CheckBox1->setChecked(breakpoint.Condition.has_value());
    // Without a condition, the defaults (#1, ==, 0) are shown, ready to be enabled.
    const TBreakCondition condition = breakpoint.Condition.value_or(TBreakCondition{});
    // Variable is 1-based; for example, variable 7 selects index 6.
    CondBox->setCurrentIndex(condition.Variable - 1);
    ComboBox2->setCurrentIndex(static_cast<int>(condition.Compare));
    SpinEdit2->setValue(condition.Value);
    // setChecked emits toggled only when the state changes, so the enabling is redone explicitly.
    UpdateCondition();
}

TBreakpoint TBreakpointForm::Result() const
{
    // A new TBreakpoint, so its Passes is 0. If Prepare was never called, the key is 0.
    TBreakpoint breakpoint(Key, SpinEdit1->value());
    if (CheckBox1->isChecked())
        breakpoint.Condition =
            TBreakCondition{CondBox->currentIndex() + 1, static_cast<TCompare>(ComboBox2->currentIndex()),
                            SpinEdit2->value()};
    return breakpoint;
}

void TBreakpointForm::UpdateCondition()
{
    for (QWidget* control : {static_cast<QWidget*>(CondBox), static_cast<QWidget*>(ComboBox2),
                             static_cast<QWidget*>(SpinEdit2)})
        control->setEnabled(CheckBox1->isChecked());
}

} // namespace zandrel::workbench
