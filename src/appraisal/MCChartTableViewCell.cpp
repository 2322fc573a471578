/*
 * Builds a chart row out of fixed views and one painted layer for the joining line. A subclass
 * calls buildFrame first, since it makes the chart area and the layer, then addTick and addPoint,
 * and setLine last, which stacks the points above the line and asks for a repaint. Dots are stored
 * relative to the chart area; linePoints shifts them to the row's coordinates and the layer shifts
 * them back to paint. A tap on a point finds its value label through the button's tag.
 */
#include "appraisal/MCChartTableViewCell.h"

#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/MCCustomLine.h"
#include "common/StringAdditions.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kGrey(153, 153, 153, 204);
const QColor kBand(238, 239, 244);
const QColor kStripLine(245, 245, 245);

} // namespace

// Draws the line over the grid and under the points.
class MCChartTableViewCell::LineLayer : public QWidget
{
public:
    explicit LineLayer(MCChartTableViewCell* cell, QWidget* parent)
        : QWidget(parent)
        , m_cell(cell)
    {
        // The layer covers the whole chart area, so taps have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QList<QPointF> points = m_cell->linePoints();
        // A single point makes no line.
        if (points.size() < 2)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_cell->m_lineColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The points are the row's; this layer lies at the chart area's place.
        const QPointF origin(0, MCChartTableViewCell::titleHeight() + 1);
        QPainterPath path(points.first() - origin);
        for (qsizetype i = 1; i < points.size(); ++i)
            path.lineTo(points.at(i) - origin);
        painter.drawPath(path);
    }

private:
    MCChartTableViewCell* m_cell;
};

MCChartTableViewCell::MCChartTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, QString(), parent)
{
    setSelectionStyle(SelectionStyle::None);
}

int MCChartTableViewCell::maxValue(double number)
{
    // Fractions are dropped before the comparison: 10.9 counts as 10 and gets 10, while 11 gets
    // 20. A negative number gets 10.
    const double whole = std::trunc(number);
    for (int top : {10, 20, 50, 100, 500, 1000})
        if (whole <= top)
            return top;
    return 1000;
}

qreal MCChartTableViewCell::titleHeight()
{
    const qreal height = platform::Screen::main().height();
    return height == 667 || height == 736 ? 55 : 45;
}

QPointF MCChartTableViewCell::dotCentre(int index, int columns, double value, int top)
{
    const qreal W = platform::Screen::main().width();
    // With W = 375, 5 columns, index 0, value 10 and top 20: cx = 341 / 5 × 0.5 = 34.1 and cy =
    // 187 − 78 = 109, so the dot lies at (48.6, 110.5). Neither columns nor top may be 0.
    const qreal cx = (W - 34) / columns * (index + 0.5);
    const qreal cy = 187 - value * 156 / top;
    return {cx + 14.5, cy + 1.5};
}

void MCChartTableViewCell::buildFrame(const AttributedText& title, const QString& stripText, const QString& unit,
                                      const QStringList& columnLabels, const QString& foot)
{
    const qreal W = platform::Screen::main().width();
    const qreal Hs = titleHeight();
    QWidget* content = contentView();
    setBackgroundColor(Qt::white);

    platform::View* strip = ComponentFactory::viewWithFrame(QRectF(0, 0, W, Hs), content);
    strip->setBackgroundColor(Qt::white);
    m_titleLabel = ComponentFactory::labelWithFrame(QRectF(17, 0, W, Hs), Qt::black, Qt::AlignLeft | Qt::AlignVCenter,
                                                    platform::Font::system(16), QString(), content);
    title.applyTo(m_titleLabel);
    // A null text makes no label at all; an empty one still does.
    if (!stripText.isNull())
        ComponentFactory::labelWithFrame(QRectF(17, 0, W - 34, Hs), Qt::black, Qt::AlignRight | Qt::AlignVCenter,
                                         platform::Font::system(16), stripText, strip);
    ComponentFactory::viewWithFrame(QRectF(0, Hs - 1, W, 1), content)->setBackgroundColor(kStripLine);

    m_chartArea = ComponentFactory::viewWithFrame(QRectF(0, Hs + 1, W, kCellHeight - Hs - 1), content);
    ComponentFactory::labelWithFrame(QRectF(17, 10, W, 14), kGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(12), unit, m_chartArea);
    const qreal column = (W - 34) / columnLabels.size();
    // Dates that would run into each other on a narrow phone take a smaller size.
    int size = 12;
    // One size serves all the labels: it shrinks for a text that is too wide, does not grow back,
    // and stops at 9 even if the text still does not fit. With 5 columns at W = 375 a text has
    // 68.2 − 2 = 66.2 pt.
    for (const QString& text : columnLabels)
        while (size > 9 && StringAdditions::measureTextSize(text, platform::Font::system(size), W).width() > column - 2)
            --size;
    for (qsizetype i = 0; i < columnLabels.size(); ++i)
        ComponentFactory::labelWithFrame(QRectF(17 + column * i, 198, column, 14), kGrey, Qt::AlignCenter,
                                         platform::Font::system(size), columnLabels.at(i), m_chartArea);
    // 156 is also the height over which dotCentre spreads the scale, so the two have to change
    // together.
    ComponentFactory::place(new MCCustomLine, QRectF(26, 35, W - 52, 156), m_chartArea);
    // Made after the grid so that it lies over it.
    m_lineLayer = new LineLayer(this, m_chartArea);
    m_lineLayer->setGeometry(m_chartArea->rect());
    ComponentFactory::labelWithFrame(QRectF(0, 229, W, 16), kGrey, Qt::AlignCenter, platform::Font::system(14), foot,
                                     m_chartArea);
    ComponentFactory::viewWithFrame(QRectF(0, 304, W, 13), content)->setBackgroundColor(kBand);

    new platform::TapGestureRecognizer(content, [this](platform::TapGestureRecognizer*) {
        if (platform::Window* window = platform::Window::key())
            window->endEditing();
        hideValueLabels();
    });
}

// k counts down from the top: the label's middle is at 30 + 31k − 2 + 7, so 35 for k = 0 and 190
// for k = 5.
void MCChartTableViewCell::addTick(int k, const QString& text, qreal width, Qt::Alignment alignment)
{
    // Centred on the grid line it names.
    platform::Label* tick = ComponentFactory::labelWithFrame(QRectF(0, 30 + 31 * k - 2, width, 14), kGrey,
                                                             alignment | Qt::AlignVCenter, platform::Font::system(10),
                                                             text, m_chartArea);
    m_ticks.append(tick);
}

void MCChartTableViewCell::addPoint(int index, int columns, double value, int top, const QString& valueText,
                                    const QColor& dotColor)
{
    const QPointF dot = dotCentre(index, columns, value, top);
    // Takes dotCentre's offsets off again, because the button and the label are placed from the
    // column's centre.
    const qreal cx = dot.x() - 14.5;
    const qreal cy = dot.y() - 1.5;
    // The tap area is far larger than the 9-pt dot: 44 × 100, reaching 80 below cy.
    platform::Button* button = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(cx - 20, cy - 20, 44, 100), this,
        [this](platform::Button* sender) { pointAction(sender); }, m_chartArea);
    platform::setTag(button, kPointTag + index);
    // At (30, 17) inside the button the dot's middle falls at cx − 20 + 30 + 4.5 = cx + 14.5 and
    // cy − 20 + 17 + 4.5 = cy + 1.5, just where dotCentre puts the line's corner.
    platform::View* mark = ComponentFactory::viewWithFrame(QRectF(30, 17, 9, 9), button);
    mark->setBackgroundColor(dotColor);
    mark->setCornerRadius(4.5);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Appended, so points have to be added from index 0 upwards: valueLabel looks up by position,
    // while the tag holds the index.
    m_points.append(button);
    m_dots.append(dot);

    // Kept inside the row on the right.
    const qreal labelX = std::min(cx + 10, platform::Screen::main().width() - 60);
    platform::Label* label = ComponentFactory::labelWithFrame(QRectF(labelX, cy - 33, 60, 14), kGrey, Qt::AlignCenter,
                                                              platform::Font::system(10), valueText, m_chartArea);
    platform::setTag(label, kValueTag + index);
    label->hide();
    m_values.append(label);
}

void MCChartTableViewCell::setLine(int joined, const QColor& color)
{
    // Only points and labels already added get raised, so this comes after the last addPoint.
    // Raising the labels second puts them above the points.
    m_joined = joined;
    m_lineColor = color;
    // Points lie above the line.
    for (platform::Button* point : std::as_const(m_points))
        point->raise();
    for (platform::Label* label : std::as_const(m_values))
        label->raise();
    m_lineLayer->update();
}

QList<QPointF> MCChartTableViewCell::linePoints() const
{
    QList<QPointF> points;
    const QPointF origin(0, titleHeight() + 1);
    // A joined count above the number of points takes them all.
    for (qsizetype i = 0; i < std::min<qsizetype>(m_joined, m_dots.size()); ++i)
        points.append(m_dots.at(i) + origin);
    return points;
}

platform::Label* MCChartTableViewCell::valueLabel(int index) const
{
    // value() gives null outside the list, which pointAction checks for.
    return m_values.value(index);
}

void MCChartTableViewCell::hideValueLabels()
{
    for (platform::Label* label : std::as_const(m_values))
        label->hide();
}

void MCChartTableViewCell::pointAction(platform::Button* sender)
{
    // Hiding first keeps to one value at a time; tapping the shown point again leaves its value
    // visible. A tag of 1002 finds label 2.
    hideValueLabels();
    if (platform::Label* label = valueLabel(platform::tag(sender) - kPointTag)) {
        label->show();
        label->raise();
    }
}
