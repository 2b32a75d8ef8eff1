#pragma once
// Answers the modal windows a test opens. Each step waits for the window it is meant
// for to be on top and then acts on it; the act runs from its own queued call, so
// a modal window it opens in turn can be answered by the next step.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>
#include <deque>
#include <functional>

namespace zandrel::management::test {

struct TModalStep {
    std::function<bool(QWidget* modal)> Matches;
    std::function<void(QWidget* modal)> Act;
};

class TModalScript {
public:
    TModalScript(std::initializer_list<TModalStep> steps) : Steps(steps)
    {
        Timer.setInterval(5);
        QObject::connect(&Timer, &QTimer::timeout, [this] { NextStep(); });
        Timer.start();
    }
    bool Done() const { return Steps.empty() && !Pending; }

private:
    void NextStep()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (Pending || Steps.empty() || !modal || !Steps.front().Matches(modal))
            return;
        const TModalStep step = Steps.front();
        Steps.pop_front();
        Pending = true;
        QTimer::singleShot(0, modal, [this, step, window = QPointer<QWidget>(modal)] {
            Pending = false;
            if (window)
                step.Act(window);
        });
    }

    std::deque<TModalStep> Steps;
    bool Pending = false;
    QTimer Timer;
};

// Clicks the button of the message box on top and records its text and title.
inline TModalStep AnswerMessage(QMessageBox::StandardButton button, QString* text = nullptr, QString* title = nullptr)
{
    return {[](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
            [=](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (text)
                    *text = box->text();
                if (title)
                    *title = box->windowTitle();
                box->button(button)->click();
            }};
}

// Runs `act` on the modal window of type T.
template <class T>
TModalStep OnWindow(std::function<void(T&)> act)
{
    return {[](QWidget* modal) { return qobject_cast<T*>(modal) != nullptr; },
            [=](QWidget* modal) { act(*qobject_cast<T*>(modal)); }};
}

// Clicks the named button of the window.
inline void Click(QWidget& window, const char* buttonName)
{
    window.findChild<QAbstractButton*>(QString::fromLatin1(buttonName))->click();
}

// Lets events run until the script is through, for at most five seconds.
inline bool WaitFor(const TModalScript& script)
{
    for (int i = 0; i < 500 && !script.Done(); ++i)
        QTest::qWait(10);
    return script.Done();
}

} // namespace zandrel::management::test
