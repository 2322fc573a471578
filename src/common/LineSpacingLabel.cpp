/*
 * Breaks plain text into lines with QTextLayout and adds a gap above every line but the first. One
 * routine serves both uses: measure() runs it without a callback and keeps the size, while
 * paintEvent() passes a callback that draws each paragraph. The size hints round the measured size
 * up to whole pixels.
 */
#include "common/LineSpacingLabel.h"

#include "platform/LabelLayout.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Lays the text out paragraph by paragraph and hands each laid-out paragraph over; returns the
// size the text takes.
QSizeF layOut(const QString& text, const QFont& font, qreal width, qreal lineSpacing, Qt::Alignment alignment,
              const std::function<void(QTextLayout&)>& each)
{
    if (text.isEmpty())
        return {0, 0};
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal y = 0;
    qreal widest = 0;
    bool firstLine = true;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width is what fills the line, so it has to come before the height and
            // natural width are read.
            line.setLineWidth(width);
            if (!firstLine)
                y += lineSpacing;
            firstLine = false;
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        if (each)
            each(layout);
    }
    return {widest, y};
}

} // namespace

LineSpacingLabel::LineSpacingLabel(QWidget* parent)
    : platform::Label(parent)
{
    setNumberOfLines(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // It draws its own spaced lines.
    removeEventFilter(platform::LabelLayout::shared());
}

void LineSpacingLabel::setLineSpacing(qreal spacing)
{
    // The spacing changes the height as well as the picture, so both the layout and the drawing
    // are refreshed.
    m_lineSpacing = spacing;
    updateGeometry();
    update();
}

QSizeF LineSpacingLabel::measure(const QString& text, const QFont& font, qreal width, qreal lineSpacing)
{
    return layOut(text, font, width, lineSpacing, Qt::AlignLeft, {});
}

QSize LineSpacingLabel::sizeHint() const
{
    // Before the label has a width, the text is measured as good as unwrapped, one line per
    // paragraph.
    const QSizeF size = measure(text(), font(), width() > 0 ? width() : QWIDGETSIZE_MAX, m_lineSpacing);
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

int LineSpacingLabel::heightForWidth(int width) const
{
    return int(std::ceil(measure(text(), font(), width, m_lineSpacing).height()));
}

void LineSpacingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layOut(text(), font(), width(), m_lineSpacing, alignment(),
           [&painter](QTextLayout& layout) { layout.draw(&painter, QPointF(0, 0)); });
}
