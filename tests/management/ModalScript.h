#pragma once
// Answers the modal windows a test opens: each step looks at the window on top and
// returns true once it has handled it; the next step then waits for the next one.
#include <QApplication>
#include <QMessageBox>
#include <QAbstractButton>
#include <QTimer>
#include <QtTest/QTest>
#include <deque>
#include <functional>

namespace zandrel::management::test {

using ModalStep = std::function<bool(QWidget* modal)>;

class ModalScript {
public:
    explicit ModalScript(std::initializer_list<ModalStep> steps) : Steps(steps)
    {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!Steps.empty() && modal && Steps.front()(modal))
                Steps.pop_front();
        });
        Timer.start();
    }
    bool Done() const { return Steps.empty(); }

private:
    std::deque<ModalStep> Steps;
    QTimer Timer;
};

// Clicks the button of the message box on top and records its text.
inline ModalStep AnswerMessage(QMessageBox::StandardButton button, QString* text = nullptr, QString* title = nullptr)
{
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        if (text)
            *text = box->text();
        if (title)
            *title = box->windowTitle();
        box->button(button)->click();
        return true;
    };
}

// Runs `act` on the modal window of type T, when it is on top.
template <class T>
ModalStep OnWindow(std::function<void(T&)> act)
{
    return [=](QWidget* modal) {
        auto* window = qobject_cast<T*>(modal);
        if (!window)
            return false;
        act(*window);
        return true;
    };
}

// Clicks the named button of the window on top.
inline void Click(QWidget& window, const char* buttonName)
{
    window.findChild<QAbstractButton*>(QString::fromLatin1(buttonName))->click();
}

// Lets queued events run until the script is through (or a second has passed).
inline bool WaitFor(const ModalScript& script)
{
    for (int i = 0; i < 500 && !script.Done(); ++i)
        QTest::qWait(10);
    return script.Done();
}

} // namespace zandrel::management::test
