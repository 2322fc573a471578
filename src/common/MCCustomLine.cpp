/*
 * Paints a dashed grid from a path worked out from the view's size and a fixed pen.
 */
#include "common/MCCustomLine.h"

#include <QPainter>

MCCustomLine::MCCustomLine(QWidget* parent)
    : platform::View(parent)
{
}

QPainterPath MCCustomLine::linesPath(const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path;
    for (int i = 0; i < 5; ++i) {
        // A height of 200 gives 200, 160, 120, 80 and 40, so no line lies at the top edge.
        const qreal y = h - h / 5 * i;
        path.moveTo(10, y - 1);
        // Steps are 5 points apart: a width of 60 allows steps 10 and 11, at x 50 and 55.
        for (int step = 10; step < w / 5; ++step)
            path.lineTo(step * 5, y - 2);
    }
    return path;
}

QPen MCCustomLine::linePen()
{
    QColor color(153, 153, 153);
    color.setAlphaF(0.8f);
    QPen pen(color, 1);
    pen.setCapStyle(Qt::FlatCap);
    pen.setDashPattern({10, 5});
    return pen;
}

void MCCustomLine::paintEvent(QPaintEvent* event)
{
    platform::View::paintEvent(event);
    QPainter painter(this);
    painter.setPen(linePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(linesPath(size()));
}
