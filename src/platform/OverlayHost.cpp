#include "platform/OverlayHost.h"

#include "platform/Animation.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QWidget>

namespace platform {

namespace {

bool isAppWindow(const QWidget* widget)
{
    // An overlay that had to become a window of its own is not a host for others.
    return widget && widget->isVisible() && widget->windowType() == Qt::Window && !widget->property("overlay").toBool();
}

} // namespace

QWidget* OverlayHost::defaultHost()
{
    if (QWidget* active = QApplication::activeWindow(); isAppWindow(active))
        return active;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (isAppWindow(window))
            return window;
    }
    return nullptr;
}

void OverlayHost::fadeIn(QWidget* overlay)
{
    if (!Animation::enabled())
        return;
    auto* effect = new QGraphicsOpacityEffect(overlay);
    overlay->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", overlay);
    fade->setDuration(Animation::durationMs());
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Drawing through an effect costs on every paint; drop it once the fade is done.
    QObject::connect(fade, &QPropertyAnimation::finished, overlay, [overlay] { overlay->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace platform
