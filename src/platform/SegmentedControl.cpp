/*
 * Draws a row of equal segments over an optional background and moves the selection on a tap.
 * Setters and taps change the members and ask for a repaint, and paintEvent draws everything from
 * them. Painting and hit testing both go through segmentRect, so a tap lands on the segment seen
 * there.
 */
#include "platform/SegmentedControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList& items, QWidget* parent)
    : QWidget(parent)
    , m_items(items)
{
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_selected)
        return;
    m_selected = index;
    update();
}

void SegmentedControl::setBackgroundImage(const QPixmap& image)
{
    m_background = image;
    update();
}

void SegmentedControl::setTitleFont(const QFont& font)
{
    m_font = font;
    update();
}

void SegmentedControl::setTitleColors(const QColor& normal, const QColor& selected)
{
    m_normal = normal;
    m_selectedColor = selected;
    update();
}

QRectF SegmentedControl::segmentRect(int index) const
{
    // Without items there is no width to share out, and the division below would be by zero. With
    // 4 items in 300 pixels, segment 2 starts at 150 and is 75 wide.
    if (m_items.isEmpty())
        return {};
    const qreal w = qreal(width()) / qreal(m_items.size());
    return {index * w, 0, w, qreal(height())};
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_background.isNull())
        painter.drawPixmap(rect(), m_background);
    painter.setFont(m_font);
    for (int i = 0; i < m_items.size(); ++i) {
        const QRectF r = segmentRect(i);
        if (i == m_selected) {
            painter.fillRect(QRectF(r.left() + r.width() * 0.25, r.bottom() - 3, r.width() * 0.5, 3), m_selectedColor);
        }
        painter.setPen(i == m_selected ? m_selectedColor : m_normal);
        painter.drawText(r, Qt::AlignCenter, m_items[i]);
    }
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent* event)
{
    // The place of release decides, so sliding off the control before letting go selects nothing.
    if (!rect().contains(event->position().toPoint()))
        return;
    for (int i = 0; i < m_items.size(); ++i) {
        if (segmentRect(i).contains(event->position()) && i != m_selected) {
            m_selected = i;
            update();
            emit valueChanged(i);
            return;
        }
    }
}

} // namespace platform
