#pragma once
// The small "please wait" window shown while the help pages are generated.
#include <QDialog>

namespace zandrel::workbench {

class TTempInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TTempInfoForm(QWidget* parent = nullptr);

    // Shows the window and paints it at once, before the caller blocks.
    void ShowNow();
};

} // namespace zandrel::workbench
