#pragma once

class QSize;
class QWidget;

// Reads and changes one value of a view's frame (or centre) and keeps the rest.
class ViewFrame
{
public:
    static int x(const QWidget* view);
    static void setX(QWidget* view, int x);
    static int y(const QWidget* view);
    static void setY(QWidget* view, int y);
    // The right edge; setting it moves the view so that x = maxX − width.
    static int maxX(const QWidget* view);
    static void setMaxX(QWidget* view, int maxX);
    // The bottom edge; setting it moves the view so that y = maxY − height.
    static int maxY(const QWidget* view);
    static void setMaxY(QWidget* view, int maxY);
    // Centre = origin + half the size, whole points.
    static int centerX(const QWidget* view);
    static void setCenterX(QWidget* view, int centerX);
    static int centerY(const QWidget* view);
    static void setCenterY(QWidget* view, int centerY);
    static int width(const QWidget* view);
    static void setWidth(QWidget* view, int width);
    static int height(const QWidget* view);
    static void setHeight(QWidget* view, int height);
    static QSize size(const QWidget* view);
    static void setSize(QWidget* view, const QSize& size);
};
