#include "platform/OverlayView.h"

#include "platform/OverlayHost.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {

// The widget that had the keyboard when the overlay showed, kept on the overlay.
const char kFocusBefore[] = "focusBefore";

// The keyboard the overlay took goes back to where it was, when that still shows, else nowhere:
// hiding a focused overlay would pass it on to the next widget in the window's chain, a field the
// user never touched.
void handBackFocus(QWidget* overlay)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (focused != overlay && !overlay->isAncestorOf(focused)))
        return;
    const auto before = overlay->property(kFocusBefore).value<QPointer<QWidget>>();
    if (before && before->isVisible() && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
    else
        focused->clearFocus();
}

} // namespace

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
    handBackFocus(this);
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
    if (QWidget* focused = QApplication::focusWidget(); focused && focused != this && !isAncestorOf(focused))
        setProperty(kFocusBefore, QVariant::fromValue(QPointer<QWidget>(focused)));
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
