#pragma once
// Answers the next modal dialog from inside its own event loop: waits for it to
// appear, lets `act` work on it, and records what it showed.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

namespace zandrel::workbench {

inline void WhenModalShows(std::function<void(QWidget*)> act, int attempts = 200)
{
    QTimer::singleShot(10, [act = std::move(act), attempts]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
            return;
        }
        if (attempts > 0)
            WhenModalShows(std::move(act), attempts - 1);
    });
}

// Closes the next message box and stores its text.
inline void CloseNextMessageBox(QString& text)
{
    WhenModalShows([&text](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            box->accept();
        } else {
            modal->close();
        }
    });
}

} // namespace zandrel::workbench
