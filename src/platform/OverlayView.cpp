#include "platform/OverlayView.h"

#include "platform/OverlayHost.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace platform {

OverlayView::OverlayView()
{
    setProperty("overlay", true);
    // The backdrop is modal: taps on it must not reach the screen underneath.
    setAttribute(Qt::WA_NoMousePropagation);
}

OverlayView::~OverlayView()
{
    if (host_)
        host_->removeEventFilter(this);
}

void OverlayView::dismiss()
{
    // Hiding a widget that has the focus would hand it to the next field of the chain, which
    // would start editing there on its own and take the user's next keystrokes.
    if (QWidget* focus = QApplication::focusWidget(); focus && (focus == this || isAncestorOf(focus))) {
        if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
            focusBefore_->setFocus(Qt::OtherFocusReason);
        else
            focus->clearFocus();
    }
    if (host_) {
        host_->removeEventFilter(this);
        host_ = nullptr;
    }
    hide();
    deleteLater();
}

void OverlayView::showOver(QWidget* host)
{
    if (!host)
        host = OverlayHost::defaultHost();
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && !isAncestorOf(focus))
        focusBefore_ = focus;
    if (host_)
        host_->removeEventFilter(this);
    host_ = host;
    if (host) {
        setParent(host);
        host->installEventFilter(this);
    } else {
        // No window to draw in: the overlay becomes a phone-sized window of its own.
        setParent(nullptr);
        resize(375, 667);
    }
    fitToHost();
    raise();
    QWidget::show();
}

QWidget* OverlayView::host() const
{
    return host_;
}

void OverlayView::setBackdropColor(const QColor& color)
{
    backdrop_ = color;
    update();
}

bool OverlayView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_ && event->type() == QEvent::Resize)
        fitToHost();
    return QWidget::eventFilter(watched, event);
}

void OverlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backdrop_);
}

} // namespace platform
