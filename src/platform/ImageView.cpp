/*
 * Paints a pixmap itself instead of leaving it to QLabel. The setters store a value and ask for a
 * repaint; paintEvent then takes the place from imageRect and a copy scaled to device pixels from
 * shownImage, which keeps that copy for later paints.
 */
#include "platform/ImageView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {

ImageView::ImageView(QWidget* parent)
    : ImageView(QPixmap(), parent)
{
}

ImageView::ImageView(const QPixmap& image, QWidget* parent)
    : QLabel(parent)
    , m_image(image)
{
    setTextFormat(Qt::PlainText);
}

void ImageView::setImage(const QPixmap& image)
{
    // The old scaled copy is released at once, and layouts are told because sizeHint follows the
    // picture.
    m_image = image;
    m_shown = QPixmap();
    updateGeometry();
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_contentMode = mode;
    update();
}

void ImageView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void ImageView::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

// Works in points and centres the result. A 200 x 100 picture in a 100 x 100 view becomes 100 x 50
// at y 25 with aspect fit, and 200 x 100 at x -50 with aspect fill.
QRectF ImageView::imageRect() const
{
    const QRectF bounds = rect();
    if (m_image.isNull())
        return {};
    const QSizeF natural = m_image.deviceIndependentSize();
    QSizeF size = bounds.size();
    switch (m_contentMode) {
    case ContentMode::ScaleToFill:
        return bounds;
    case ContentMode::ScaleAspectFit:
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
        break;
    case ContentMode::ScaleAspectFill:
        size = natural.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case ContentMode::Center:
        size = natural;
        break;
    }
    return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                  size.height());
}

QSize ImageView::sizeHint() const
{
    return m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    if (m_cornerRadius > 0)
        shape.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    else
        shape.addRect(QRectF(rect()));
    // The clip holds for the picture too, which may reach beyond the view with aspect fill or
    // centre.
    painter.setClipPath(shape);
    if (m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0)
        painter.fillPath(shape, m_backgroundColor);
    const QRectF target = imageRect();
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (target.size() * ratio).toSize();
    if (m_image.isNull() || pixels.isEmpty())
        return;
    // On whole device pixels the copy is drawn as it is, not filtered again.
    painter.drawPixmap(QPointF(std::round(target.x() * ratio), std::round(target.y() * ratio)) / ratio,
                       shownImage(pixels));
}

const QPixmap& ImageView::shownImage(const QSize& pixels) const
{
    if (m_image.size() == pixels)
        return m_image;
    // The cache key changes with the pixmap's content, so a copy of the right size but from
    // another picture is made again.
    if (m_shown.size() != pixels || m_shownFrom != m_image.cacheKey()) {
        m_shown = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // With the ratio set, a copy of 200 x 100 pixels at ratio 2 is drawn over 100 x 50 points.
        m_shown.setDevicePixelRatio(devicePixelRatioF());
        m_shownFrom = m_image.cacheKey();
    }
    return m_shown;
}

} // namespace platform
