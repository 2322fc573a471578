/*
 * Reads a widget's geometry and writes it back with one value replaced. The edge and centre
 * setters work out a new origin from the current size, so they move the view without resizing it,
 * while the size setters keep the origin. To change both, set the size first, or the edge or
 * centre will be off afterwards. The view must not be null.
 */
#include "common/ViewFrame.h"

#include <QRect>
#include <QWidget>

int ViewFrame::x(const QWidget* view)
{
    return view->geometry().x();
}

void ViewFrame::setX(QWidget* view, int x)
{
    view->setGeometry(QRect(QPoint(x, view->y()), view->size()));
}

int ViewFrame::y(const QWidget* view)
{
    return view->geometry().y();
}

void ViewFrame::setY(QWidget* view, int y)
{
    view->setGeometry(QRect(QPoint(view->x(), y), view->size()));
}

int ViewFrame::maxX(const QWidget* view)
{
    // One more than QRect::right(), which names the last column inside the view.
    return view->x() + view->width();
}

void ViewFrame::setMaxX(QWidget* view, int maxX)
{
    setX(view, maxX - view->width());
}

int ViewFrame::maxY(const QWidget* view)
{
    return view->y() + view->height();
}

void ViewFrame::setMaxY(QWidget* view, int maxY)
{
    setY(view, maxY - view->height());
}

int ViewFrame::centerX(const QWidget* view)
{
    // Whole-number halves: x 10 and width 5 give 10 + 2 = 12, and setCenterX takes off the same 2,
    // so reading and setting agree.
    return view->x() + view->width() / 2;
}

void ViewFrame::setCenterX(QWidget* view, int centerX)
{
    setX(view, centerX - view->width() / 2);
}

int ViewFrame::centerY(const QWidget* view)
{
    return view->y() + view->height() / 2;
}

void ViewFrame::setCenterY(QWidget* view, int centerY)
{
    setY(view, centerY - view->height() / 2);
}

int ViewFrame::width(const QWidget* view)
{
    return view->width();
}

void ViewFrame::setWidth(QWidget* view, int width)
{
    setSize(view, QSize(width, view->height()));
}

int ViewFrame::height(const QWidget* view)
{
    return view->height();
}

void ViewFrame::setHeight(QWidget* view, int height)
{
    setSize(view, QSize(view->width(), height));
}

QSize ViewFrame::size(const QWidget* view)
{
    return view->size();
}

void ViewFrame::setSize(QWidget* view, const QSize& size)
{
    view->setGeometry(QRect(view->pos(), size));
}
