#pragma once

#include "platform/TableViewCell.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class AttributedText;

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

// What the report's two chart rows share: a 309-pt row with a title strip, a chart area under it with
// its unit, the column labels, the dashed grid and six tick labels, points that show their value on a
// tap (one at a time; a tap elsewhere on the row hides it) and an orange or red line joining the first
// points. Positions in the chart area: a column's centre lies at (W − 34) / columns × (i + 0.5), a
// value v at 187 − v × 156 / top; its dot's centre 14.5 right of and 1.5 below that.
class MCChartTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kCellHeight = 309;
    static constexpr int kPointTag = 1000;
    static constexpr int kValueTag = 4000;

    explicit MCChartTableViewCell(QWidget* parent = nullptr);

    // The scale top: the first of 10, 20, 50, 100, 500, 1000 not below the number's whole part;
    // 1000 above that.
    static int maxValue(double number);
    // The title strip's height: 55 on screens 667 or 736 points high, else 45.
    static qreal titleHeight();
    // A dot's centre in the chart area.
    static QPointF dotCentre(int index, int columns, double value, int top);

    // Hides every value label and shows the one of the tapped point.
    void pointAction(platform::Button* sender);
    void hideValueLabels();

    QList<platform::Label*> tickLabels() const { return m_ticks; }
    QList<platform::Button*> pointButtons() const { return m_points; }
    // The value label of point i; nullptr when there is none.
    platform::Label* valueLabel(int index) const;
    // The line's corners in the row's coordinates, as drawn.
    QList<QPointF> linePoints() const;
    platform::Label* titleLabel() const { return m_titleLabel; }
    platform::View* chartArea() const { return m_chartArea; }

protected:
    // The strip with its title (and an optional right-aligned text in it), the chart area with its
    // unit, the column labels (spread over the width), the grid, the foot text and the closing band.
    void buildFrame(const AttributedText& title, const QString& stripText, const QString& unit,
                    const QStringList& columnLabels, const QString& foot);
    void addTick(int k, const QString& text, qreal width, Qt::Alignment alignment);
    // A point of a series in `columns` columns; the first `joined` points make the line.
    void addPoint(int index, int columns, double value, int top, const QString& valueText, const QColor& dotColor);
    void setLine(int joined, const QColor& color);

private:
    class LineLayer;

    platform::Label* m_titleLabel = nullptr;
    platform::View* m_chartArea = nullptr;
    LineLayer* m_lineLayer = nullptr;
    QList<platform::Label*> m_ticks;
    QList<platform::Button*> m_points;
    QList<platform::Label*> m_values;
    QList<QPointF> m_dots; // in the chart area
    int m_joined = 0;
    QColor m_lineColor;
};
