#pragma once
// "Details of error reporting": one check box per fatal error code with a message;
// the simulation windows report only the codes whose box is checked.
#include <QDialog>
#include <QVector>
#include <cstdint>

class QCheckBox;

namespace zandrel::workbench {

class TReportSelectForm : public QDialog {
    Q_OBJECT
public:
    explicit TReportSelectForm(QWidget* parent = nullptr);

    // Null for codes without a message and outside 1..21.
    QCheckBox* CheckBoxOf(int32_t code) const;
    bool IsReported(int32_t code) const;

private:
    // Indexed by error code; index 0 and codes without a message hold none.
    QVector<QCheckBox*> CheckBoxes;
};

// The one shared window, created on first use.
TReportSelectForm& ReportSelectForm();

// A fatal error the simulation windows report: its box is checked.
bool ReportsFatalError(int32_t code);

} // namespace zandrel::workbench
