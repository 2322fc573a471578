#pragma once

#include "platform/View.h"

#include <QPainterPath>
#include <QPen>
#include <QSizeF>

// The dashed grid behind the appraisal charts: five grey dashed lines, evenly spaced up from the
// bottom edge, each with a short slope at its left end. It has no state; it only draws.
class MCCustomLine : public platform::View
{
    Q_OBJECT

public:
    explicit MCCustomLine(QWidget* parent = nullptr);

    // The five lines as one path for a view of that size. Line i starts at (10, H − H/5·i − 1),
    // runs to (50, H − H/5·i − 2) and on at that height through x = 55, 60, … below W; a view
    // 50 or less wide gets the starting points only.
    static QPainterPath linesPath(const QSizeF& size);
    // 1 point wide, rgb(153,153,153) at alpha 0.8, 10 on / 5 off starting with a dash.
    static QPen linePen();

protected:
    void paintEvent(QPaintEvent* event) override;
};
