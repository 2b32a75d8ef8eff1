#include "workbench/frame/HostedForm.h"

#include <QCloseEvent>

namespace zandrel::workbench {

THostedForm::THostedForm(THostedKind kind, QWidget* parent) : QWidget(parent), FKind(kind) {}

THostedCaptionInfo THostedForm::CaptionInfo() const
{
    return {FKind, windowTitle().toStdString(), {}, 0};
}

void THostedForm::closeEvent(QCloseEvent* event)
{
    // The main window owns hosted windows: it frees this one when it handles the request.
    event->ignore();
    emit CloseRequested(this);
}

} // namespace zandrel::workbench
