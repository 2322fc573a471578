#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace platform {

// The app's own pictures, looked up by the names the screens use ("返回", "联网失败.png", …).
// They live under ":/images/" as SVG (or PNG) and are drawn at the size asked for, sharp on the
// screen's pixel ratio. Main thread only.
class Image
{
public:
    // The picture drawn to fill sizeInPoints (its natural size when empty; a size with one side
    // 0 keeps the picture's proportions). A trailing ".png" or ".jpg" of the name is ignored.
    // Unknown or empty names give a null pixmap; an unknown name is reported once per run.
    static QPixmap named(const QString& name, QSizeF sizeInPoints = {});

    static bool exists(const QString& name);

    static QIcon icon(const QString& name);

    // Device pixels per point used for drawing: the one set here, else the primary screen's,
    // else 2 (a phone's).
    static qreal devicePixelRatio();
    // 0 goes back to following the screen.
    static void setDevicePixelRatio(qreal ratio);
};

} // namespace platform
