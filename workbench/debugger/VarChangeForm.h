#pragma once
// "Change value of var #n": the debugger's dialog for one variable of its robot.
#include <QDialog>
#include <cstdint>

class QLabel;
class QSpinBox;

namespace zandrel::workbench {

class TVarChangeForm : public QDialog {
    Q_OBJECT
public:
    explicit TVarChangeForm(QWidget* parent = nullptr);

    // Caption and old value; the edit is limited to -10000..10000, so larger values
    // show clipped.
    void Prepare(int number, int32_t oldValue);
    int32_t Value() const;

private:
    QLabel* OldValueLabel;
    QSpinBox* varedit;
};

} // namespace zandrel::workbench
