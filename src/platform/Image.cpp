/*
 * Turns a picture name into a pixmap drawn for the screen's pixel ratio. named strips the file
 * suffix, finds the resource, asks QPixmapCache and only on a miss draws, through drawSvg or
 * drawBitmap. Sizes stay in points until pixelSize applies the ratio, and the finished pixmap is
 * tagged with that same ratio so that it shows at the size asked for. A failure yields a null
 * pixmap, which is not cached.
 */
#include "platform/Image.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QSet>
#include <QSvgRenderer>
#include <QtMath>

namespace platform {

namespace {

// 0 means nothing was set, and the ratio then follows the screen.
qreal g_ratio = 0;

// The screens name some pictures after the files they once were.
QString baseName(const QString& name)
{
    // One suffix at most comes off: "a.png.jpg" becomes "a.png".
    for (const auto& suffix : {QStringLiteral(".png"), QStringLiteral(".jpg")}) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return name.chopped(suffix.size());
    }
    return name;
}

QString resourcePath(const QString& base)
{
    if (base.isEmpty())
        return {};
    // SVG is tried first, so it wins where both files exist.
    for (const auto& extension : {QStringLiteral(".svg"), QStringLiteral(".png")}) {
        const QString path = QStringLiteral(":/images/") + base + extension;
        if (QFile::exists(path))
            return path;
    }
    return {};
}

void warnOnce(const QString& name, const char* what)
{
    // Keyed by name alone, so a second, different problem with the same name stays silent.
    static QSet<QString> warned;
    if (warned.contains(name))
        return;
    warned.insert(name);
    qWarning("platform::Image: %s \"%s\"", what, qUtf8Printable(name));
}

// Two given sides are taken as they are, even if that distorts the picture. With one side the
// other follows the natural proportions: a 40x20 picture asked for at 100x0 gives 100x50, at 0x10
// gives 20x10. An empty natural size comes back empty, which the callers turn into a null image.
QSizeF fitted(QSizeF asked, QSizeF natural)
{
    const bool hasWidth = asked.width() > 0;
    const bool hasHeight = asked.height() > 0;
    if (hasWidth && hasHeight)
        return asked;
    if (natural.isEmpty())
        return natural;
    if (hasWidth)
        return {asked.width(), asked.width() * natural.height() / natural.width()};
    if (hasHeight)
        return {asked.height() * natural.width() / natural.height(), asked.height()};
    return natural;
}

// Rounds up and never below one pixel, so 10.2 points at 2x, which is 20.4, becomes 21.
QSize pixelSize(QSizeF points, qreal ratio)
{
    // A hair of tolerance so that 87.5 pt at 2x stays 175 px.
    const auto side = [ratio](qreal p) { return qMax(1, qCeil(p * ratio - 1e-6)); };
    return {side(points.width()), side(points.height())};
}

QImage drawSvg(const QString& path, const QString& name, QSizeF asked, qreal ratio)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) {
        warnOnce(name, "cannot read the image");
        return {};
    }
    QSizeF natural = renderer.viewBoxF().size();
    // Without a usable view box the renderer's default size stands in.
    if (natural.isEmpty())
        natural = renderer.defaultSize();
    const QSizeF points = fitted(asked, natural);
    if (points.isEmpty())
        return {};
    QImage image(pixelSize(points, ratio), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Fills the rounded pixel size, not the exact product, so no half-empty row is left at the
    // edge.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

QImage drawBitmap(const QString& path, const QString& name, QSizeF asked, qreal ratio)
{
    QImage source(path);
    if (source.isNull()) {
        warnOnce(name, "cannot read the image");
        return {};
    }
    // Natural size in points: 120 pixels in an image whose own ratio is 2 count as 60.
    const QSizeF natural = QSizeF(source.size()) / source.devicePixelRatio();
    const QSizeF points = fitted(asked, natural);
    if (points.isEmpty())
        return {};
    return source.scaled(pixelSize(points, ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QPixmap Image::named(const QString& name, QSizeF sizeInPoints)
{
    const QString base = baseName(name);
    if (base.isEmpty())
        return {};
    const QString path = resourcePath(base);
    if (path.isEmpty()) {
        warnOnce(base, "no image named");
        return {};
    }

    const qreal ratio = devicePixelRatio();
    // The ratio is part of the key, so a change of screen or setting never brings back a pixmap
    // drawn for another. Using the path lets "x" and "x.png" share one entry.
    const QString key = QStringLiteral("platform::Image|%1|%2x%3@%4")
                            .arg(path)
                            .arg(sizeInPoints.width())
                            .arg(sizeInPoints.height())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    const QImage image = path.endsWith(QStringLiteral(".svg")) ? drawSvg(path, base, sizeInPoints, ratio)
                                                               : drawBitmap(path, base, sizeInPoints, ratio);
    if (image.isNull())
        return {};
    pixmap = QPixmap::fromImage(image);
    // Without this a pixmap drawn for 2x would show at twice the size asked for.
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// Checks only that a resource is there; one that cannot be decoded still counts, though named
// would return null for it.
bool Image::exists(const QString& name)
{
    return !resourcePath(baseName(name)).isEmpty();
}

QIcon Image::icon(const QString& name)
{
    const QPixmap pixmap = named(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

qreal Image::devicePixelRatio()
{
    if (g_ratio > 0)
        return g_ratio;
    // A core-only application has no screens to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->devicePixelRatio();
    }
    return 2;
}

void Image::setDevicePixelRatio(qreal ratio)
{
    g_ratio = ratio > 0 ? ratio : 0;
}

} // namespace platform
