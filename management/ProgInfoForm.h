#pragma once
// "Program Information": the published header fields of a loaded program.
#include "core/Program.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace zandrel::management {

class TProgInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgInfoForm(QWidget* parent = nullptr);

    void FillProgramInfo(const TProgram& program);
    // Fills the window and shows it modally.
    void ShowProgramInfo(const TProgram& program);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitColumns();
    QLabel* TitleLabel;
    QTableWidget* InfoGrid;
};

} // namespace zandrel::management
