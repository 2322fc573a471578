/*
 * Cuts outlines and lines in plain double coordinates. A ring is cut as a whole, edge after edge,
 * so it stays one closed shape. A line is cut segment by segment and the parts that still touch
 * are joined again; it can leave the rectangle and come back, so it yields a list.
 */
#include "platform/MapClipping.h"

#include <algorithm>

namespace platform {

namespace {

// The part of segment a–b inside the rectangle, if any.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& rect)
{
    // The kept part runs from t0 to t1 along a + d·t. For (-10, 5) to (10, 5) in a rectangle 20 by
    // 10 at the origin, the left edge gives t0 = -10 / -20 = 0.5 and the right one 30 / 20 = 1.5,
    // so the segment becomes (0, 5) to (10, 5).
    double t0 = 0;
    double t1 = 1;
    const QPointF d = b - a;
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, so the segment is out or the
        // edge sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // b needs the old a as well, so a is replaced last.
    const QPointF start = a + d * t0;
    b = a + d * t1;
    a = start;
    return true;
}

} // namespace

QPolygonF MapClipping::clipRing(const QPolygonF& ring, const QRectF& rect)
{
    QPolygonF out = ring;
    for (int edge = 0; edge < 4 && !out.isEmpty(); ++edge) {
        const auto inside = [&](const QPointF& p) {
            switch (edge) {
            case 0:
                return p.x() >= rect.left();
            case 1:
                return p.x() <= rect.right();
            case 2:
                return p.y() >= rect.top();
            default:
                return p.y() <= rect.bottom();
            }
        };
        // Called just for two points on opposite sides of the edge, so the divisor is not zero.
        const auto cross = [&](const QPointF& a, const QPointF& b) {
            double t = 0;
            switch (edge) {
            case 0:
                t = (rect.left() - a.x()) / (b.x() - a.x());
                break;
            case 1:
                t = (rect.right() - a.x()) / (b.x() - a.x());
                break;
            case 2:
                t = (rect.top() - a.y()) / (b.y() - a.y());
                break;
            default:
                t = (rect.bottom() - a.y()) / (b.y() - a.y());
                break;
            }
            return a + (b - a) * t;
        };
        const QPolygonF in = out;
        out.clear();
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& current = in[i];
            const QPointF& previous = in[(i + in.size() - 1) % in.size()];
            if (inside(current)) {
                if (!inside(previous))
                    out.append(cross(previous, current));
                out.append(current);
            } else if (inside(previous)) {
                out.append(cross(previous, current));
            }
        }
    }
    return out.size() < 3 ? QPolygonF() : out;
}

QList<QPolygonF> MapClipping::clipLine(const QPolygonF& line, const QRectF& rect)
{
    QList<QPolygonF> pieces;
    QPolygonF piece;
    const auto finish = [&] {
        if (piece.size() > 1)
            pieces.append(piece);
        piece.clear();
    };
    for (qsizetype i = 1; i < line.size(); ++i) {
        QPointF a = line[i - 1];
        QPointF b = line[i];
        if (!clipSegment(a, b, rect)) {
            finish();
            continue;
        }
        // A start moved by the clipping differs from the last end and begins a new piece;
        // unclipped neighbours share their corner and go on.
        if (piece.isEmpty() || piece.last() != a) {
            finish();
            piece.append(a);
        }
        piece.append(b);
    }
    finish();
    return pieces;
}

} // namespace platform
