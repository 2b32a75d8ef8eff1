#pragma once
// Asks for a line number; OK takes only a number and keeps the dialog open otherwise.
#include <QDialog>

class QLineEdit;

namespace zandrel::workbench {

class TGoToLineForm : public QDialog {
    Q_OBJECT
public:
    explicit TGoToLineForm(QWidget* parent = nullptr);
    int Line() const { return FLine; }
    void accept() override;

private:
    QLineEdit* LineEdit;
    int FLine = 0;
};

} // namespace zandrel::workbench
