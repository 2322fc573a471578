/*
 * Paints an optional fill and border from stored values; the setters store a value and schedule a
 * repaint. fillBackground stands apart: it colours any widget through its palette and uses none of
 * those values.
 */
#include "platform/View.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

View::View(QWidget* parent)
    : QWidget(parent)
{
}

void View::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void View::fillBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // Inside a scroll view the role would be the viewport's (Base), and the colour would not show.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(color.isValid() && color.alpha() > 0);
}

void View::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void View::setBorder(qreal width, const QColor& color)
{
    m_borderWidth = width;
    m_borderColor = color;
    update();
}

void View::paintEvent(QPaintEvent*)
{
    // An invalid QColor still reports full alpha, so validity is tested as well.
    const bool fill = m_backgroundColor.isValid() && m_backgroundColor.alpha() > 0;
    const bool border = m_borderWidth > 0 && m_borderColor.isValid();
    if (!fill && !border)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    // The border lies inside the bounds, as a layer's does.
    const qreal inset = border ? m_borderWidth / 2 : 0;
    // A pen is centred on the outline it draws. With a border of 4 the box moves in by 2, and a
    // corner radius of 10 becomes 8 there, which leaves 10 at the outer edge.
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = qMax<qreal>(0, m_cornerRadius - inset);
    painter.setPen(border ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(fill ? QBrush(m_backgroundColor) : QBrush(Qt::NoBrush));
    if (radius > 0)
        painter.drawRoundedRect(box, radius, radius);
    else
        painter.drawRect(box);
}

} // namespace platform
