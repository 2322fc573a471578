/*
 * Turns a photo's stored pixels upright by painting them through a matrix onto a new bitmap.
 * size() gives the upright measures, which set both the canvas and the matrix's offsets, so the
 * two have to agree on which orientations swap width and height. The source object is left
 * unchanged.
 */
#include "common/OrientedImage.h"

#include <QColorSpace>
#include <QPainter>
#include <QTransform>

namespace {

bool isQuarterTurn(OrientedImage::Orientation orientation)
{
    using O = OrientedImage::Orientation;
    return orientation == O::Left || orientation == O::Right || orientation == O::LeftMirrored
        || orientation == O::RightMirrored;
}

// Maps the stored pixels onto the upright bitmap of w × h.
QTransform uprightTransform(OrientedImage::Orientation orientation, qreal w, qreal h)
{
    using O = OrientedImage::Orientation;
    // The arguments mean x' = m11·x + m21·y + dx and y' = m12·x + m22·y + dy, and the offsets
    // bring negative results back onto the canvas. For Right, a 4000 × 3000 photo has w = 3000 and
    // h = 4000: the stored corner (0, 0) lands at (3000, 0), the top right, and (0, 3000) lands at
    // (0, 0).
    switch (orientation) {
    case O::Up:
        return {};
    case O::UpMirrored:
        return QTransform(-1, 0, 0, 1, w, 0);
    case O::Down:
        return QTransform(-1, 0, 0, -1, w, h);
    case O::DownMirrored:
        return QTransform(1, 0, 0, -1, 0, h);
    case O::Right:
        return QTransform(0, 1, -1, 0, w, 0);
    case O::Left:
        return QTransform(0, -1, 1, 0, 0, h);
    case O::LeftMirrored:
        return QTransform(0, 1, 1, 0, 0, 0);
    case O::RightMirrored:
        return QTransform(0, -1, -1, 0, w, h);
    }
    return {};
}

// The photo's own layout where a painter can draw into it, else a plain 32-bit one.
QImage::Format drawableFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return format;
    default:
        // Indexed images, for instance, end up here, since QPainter cannot draw into them.
        return QImage::Format_ARGB32_Premultiplied;
    }
}

} // namespace

OrientedImage::OrientedImage(const QImage& pixels, Orientation orientation)
    : pixels_(pixels)
    , orientation_(orientation)
{
}

QImage OrientedImage::pixels() const
{
    return pixels_;
}

OrientedImage::Orientation OrientedImage::orientation() const
{
    return orientation_;
}

QSize OrientedImage::size() const
{
    return isQuarterTurn(orientation_) ? pixels_.size().transposed() : pixels_.size();
}

OrientedImage OrientedImage::fixOrientation() const
{
    // A null photo is returned with its orientation unchanged; there is nothing to paint.
    if (orientation_ == Orientation::Up || pixels_.isNull())
        return *this;
    const QSize upright = size();
    QImage canvas(upright, drawableFormat(pixels_.format()));
    // A new QImage has no colour space, so without this the same pixel values would lose the
    // photo's profile.
    if (pixels_.colorSpace().isValid())
        canvas.setColorSpace(pixels_.colorSpace());
    // A new QImage's memory is uninitialised, and see-through pixels would blend with whatever it
    // held.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setTransform(uprightTransform(orientation_, upright.width(), upright.height()));
    painter.drawImage(QPoint(0, 0), pixels_);
    // Ended before the canvas is copied, since copying a QImage that is still being painted on
    // makes a deep copy.
    painter.end();
    return OrientedImage(canvas, Orientation::Up);
}
