/*
 * Builds a frameless dialog with a bold title above a wait line, both centred in a vertical
 * layout; ShowNow puts it on screen at once.
 */
#include "workbench/frame/TempInfoForm.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace zandrel::workbench {

TTempInfoForm::TTempInfoForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("TempInfoForm");
    auto* title = new QLabel("Generating HTML files", this);
    title->setObjectName("TitleLabel");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* wait = new QLabel("Please wait", this);
    wait->setObjectName("WaitLabel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(wait, 0, Qt::AlignHCenter);
    // Sizes are settled before the window exists, so showing it changes none.
    layout->activate();
}

void TTempInfoForm::ShowNow()
{
    show();
    raise();
    // repaint paints synchronously instead of queueing an update.
    repaint();
    // User input stays queued, so clicks and keys reach no widget while pending paint and show
    // events run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace zandrel::workbench
