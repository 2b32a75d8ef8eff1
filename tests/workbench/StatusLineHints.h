#pragma once
// Hosts a window in a workbench of its own and lists the tool buttons whose hint does
// not reach the status line when the mouse enters them.
#include "workbench/frame/MainForm.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QStringList>
#include <QToolButton>

namespace zandrel::workbench {

inline QStringList ButtonsWithoutStatusLineHint(const std::function<THostedForm*(TMainForm&)>& create)
{
    test::TScratchDir dir;
    TMainForm main(dir.Path);
    main.show();
    THostedForm* form = create(main);
    main.HostNewWindow(form->Kind(), form);
    auto* status = main.findChild<QLabel*>("StatusBarLabel");
    QStringList silent;
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        if (button->toolTip().isEmpty() || !button->isVisible())
            continue;
        status->clear();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), button->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(button, &enter);
        if (status->text() != button->toolTip())
            silent << button->objectName();
    }
    return silent;
}

} // namespace zandrel::workbench
