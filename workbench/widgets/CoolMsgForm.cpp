/*
 * A frameless modal message dialog with a bold caption, a wrapped message and one OK button,
 * shared as one lazily created instance. ShowCoolMessage puts the text into that instance's labels
 * and runs it modally. The button or any key closes it. A mouse press stores the pointer's offset
 * from the window, moves drag the window by that offset, and release ends the drag. Each showing
 * centres the window on the primary screen and gives the button focus.
 */
#include "workbench/widgets/CoolMsgForm.h"

#include "workbench/widgets/GradBtn.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace zandrel::workbench {
namespace {

// Fixed client size; the layout's margins and widgets must fit inside it.
constexpr QSize ClientSize(421, 190);

QPointer<TCoolMsgForm>& SharedForm()
{
    // A QPointer turns null when its form is destroyed, so the next CoolMsgForm call builds a new
    // one.
    static QPointer<TCoolMsgForm> form;
    return form;
}

} // namespace

TCoolMsgForm::TCoolMsgForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("CoolMsgForm");
    setFixedSize(ClientSize);
    // Selected by object name: the class name Qt's style sheets see carries the namespace.
    setStyleSheet("#CoolMsgForm { background: #203050; border: 1px solid #7090c0; }"
                  "QLabel { color: white; }");
    CaptionLabel = new QLabel(this);
    CaptionLabel->setObjectName("CaptionLabel");
    QFont captionFont = CaptionLabel->font();
    captionFont.setBold(true);
    captionFont.setPointSize(captionFont.pointSize() + 3);
    CaptionLabel->setFont(captionFont);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName("MessageLabel");
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    GradBtn1 = new TGradBtn(this);
    GradBtn1->setObjectName("GradBtn1");
    GradBtn1->setText("O&K");
    GradBtn1->setFixedSize(90, 26);
    // OK closes with Accepted, which ends the exec in ShowCoolMessage.
    connect(GradBtn1, &TGradBtn::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(CaptionLabel);
    layout->addWidget(MessageLabel, 1);
    layout->addWidget(GradBtn1, 0, Qt::AlignHCenter);
    // Sizes are settled before the window exists, so showing it changes none.
    layout->activate();
}

void TCoolMsgForm::keyPressEvent(QKeyEvent*)
{
    // Every key closes the dialog, not only Enter or Escape.
    accept();
}

void TCoolMsgForm::mousePressEvent(QMouseEvent* event)
{
    // Pointer position minus window position, both global. Pressing at (500, 300) on a window at
    // (400, 250) stores (100, 50).
    FDragOffset = event->globalPosition().toPoint() - pos();
}

void TCoolMsgForm::mouseMoveEvent(QMouseEvent* event)
{
    // Moves count only after a press has set an offset.
    if (FDragOffset)
        move(event->globalPosition().toPoint() - *FDragOffset);
}

void TCoolMsgForm::mouseReleaseEvent(QMouseEvent*)
{
    FDragOffset.reset();
}

void TCoolMsgForm::showEvent(QShowEvent* event)
{
    // The screen's centre minus the dialog's local centre gives its top-left. A 1920×1040 area at
    // the origin has centre (959, 519); minus (210, 94) that is (749, 425).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    GradBtn1->setFocus();
    QDialog::showEvent(event);
}

TCoolMsgForm& CoolMsgForm()
{
    // Built without a parent on first use, unless SetCoolMsgForm has installed a form already.
    if (!SharedForm())
        SharedForm() = new TCoolMsgForm;
    return *SharedForm();
}

void SetCoolMsgForm(TCoolMsgForm* form)
{
    SharedForm() = form;
}

void ShowCoolMessage(const QString& caption, const QString& text)
{
    TCoolMsgForm& form = CoolMsgForm();
    form.CaptionLabel->setText(caption);
    form.MessageLabel->setText(text);
    // Blocks until the dialog is accepted; the labels keep this text until the next call.
    form.exec();
}

} // namespace zandrel::workbench
