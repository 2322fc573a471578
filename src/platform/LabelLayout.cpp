/*
 * Breaks a label's text into lines, cuts them to the frame and paints them in place of QLabel. A
 * paint event reaches eventFilter, which asks layOut for the lines and either draws them itself or
 * lets QLabel go on. The queries shownLines and isTruncated go through the same layOut, so they
 * agree with what is painted. Results are kept per label in one static hash, which is filled on
 * demand and cleared of a label when it is destroyed.
 */
#include "platform/LabelLayout.h"

#include "platform/Label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QTextLayout>

namespace platform {

namespace {

const QChar kEllipsis(0x2026);

// The text's lines: one a paragraph, or wrapped to the width.
struct Lines
{
    QStringList texts;
    QList<int> starts;
    qreal widest = 0;
};

// The two lists run in parallel: starts holds the position in the whole text where the line of the
// same index begins, which layOut needs to recover the text after a cut.
Lines wrapped(const QString& text, const QFont& font, qreal width, bool wrap)
{
    Lines lines;
    int offset = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (!wrap || paragraph.isEmpty()) {
            lines.texts.append(paragraph);
            lines.starts.append(offset);
            lines.widest = qMax(lines.widest, QFontMetricsF(font).horizontalAdvance(paragraph));
        } else {
            QTextLayout layout(paragraph, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                lines.texts.append(paragraph.mid(line.textStart(), line.textLength()));
                lines.starts.append(offset + line.textStart());
                // Trailing spaces or rounding must not make the reported width exceed the one
                // asked for.
                lines.widest = qMax(lines.widest, qMin(line.naturalTextWidth(), width));
            }
            layout.endLayout();
        }
        // The extra one stands for the newline that split removed. In "ab\ncd" the second
        // paragraph therefore starts at 3.
        offset += int(paragraph.size()) + 1;
    }
    return lines;
}

struct Shown
{
    QStringList lines;
    bool cut = false;
};

// A line counts as held when its baseline lies inside the box, so a frame a little short of the
// font's full line height still shows its line. A frame sized to a measured text may have lost a
// fraction of a point to whole pixels; that much overflow still counts as fitting.
Shown layOut(const QString& text, const QFont& font, const QSizeF& box, bool wrap, int maxLines)
{
    const QFontMetricsF metrics(font);
    const qreal room = box.width() + 1;
    const Lines all = wrapped(text, font, room, wrap);
    QStringList lines = all.texts;

    // The count starts at 1, so even a very low frame shows a line. With a line spacing of 20, an
    // ascent of 15 and a height of 36, the second baseline at 35 fits and the third at 55 does
    // not, so two lines are held.
    int held = 1;
    while (held < lines.size() && held * metrics.lineSpacing() + metrics.ascent() <= box.height() + 0.5)
        ++held;
    if (maxLines > 0)
        held = qMin(held, maxLines);

    Shown shown;
    shown.cut = held < lines.size();
    if (shown.cut) {
        // The last held line takes all the text left, not just its own part, so that the elision
        // fills it up to the edge. For "a\nbb\nccc" with two lines held, the start is 2 and the
        // last line becomes "bb ccc".
        QString rest = text.mid(all.starts.at(held - 1));
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        lines = lines.mid(0, held);
        lines.last() = rest;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const bool last = shown.cut && i == lines.size() - 1;
        // A wrapped line can keep the space it was broken at, which would shift centred or
        // right-aligned text.
        QString line = wrap ? lines.at(i).trimmed() : lines.at(i);
        if (metrics.horizontalAdvance(line) > room || last) {
            QString elided = metrics.elidedText(line, Qt::ElideRight, room);
            // The leftover text may be short enough to fit whole, and then elidedText adds
            // nothing. Appending the ellipsis first makes the cut visible all the same.
            if (last && !elided.endsWith(kEllipsis))
                elided = metrics.elidedText(line + kEllipsis, Qt::ElideRight, room);
            // A single line that is too wide counts as cut too, although no line was dropped.
            shown.cut = shown.cut || elided != line;
            line = elided;
        }
        lines[i] = line;
    }
    shown.lines = lines;
    return shown;
}

bool isPlain(const Label& label)
{
    return label.textFormat() == Qt::PlainText && !label.text().isEmpty();
}

// A label's lines as last laid out, and what they were laid out for: a list repaints its rows far
// more often than their texts or frames change, and laying a text out shapes it.
struct LaidOut
{
    QString text;
    QFont font;
    QSizeF box;
    bool wrap = false;
    int maxLines = 0;
    Shown shown;
};

QHash<const Label*, LaidOut>& laidOut()
{
    static QHash<const Label*, LaidOut> labels;
    return labels;
}

// Returns the stored lines while text, font, frame, wrapping and limit are all unchanged, and
// otherwise lays the text out again and replaces the entry. Anything new that affects the layout
// has to join LaidOut and this comparison, or stale lines would be shown.
Shown layOut(const Label& label)
{
    LaidOut now{label.text(), label.font(), label.contentsRect().size(), label.wordWrap(),
                label.wordWrap() ? label.numberOfLines() : 0, {}};
    QHash<const Label*, LaidOut>& labels = laidOut();
    const auto found = labels.constFind(&label);
    if (found != labels.constEnd() && found->text == now.text && found->box == now.box && found->wrap == now.wrap
        && found->maxLines == now.maxLines && found->font == now.font)
        return found->shown;
    // Connected just when the label has no entry yet, so relayouts don't pile up connections.
    // Without the removal, a new label at the same address could find the old one's lines.
    if (found == labels.constEnd())
        QObject::connect(&label, &QObject::destroyed, LabelLayout::shared(), [&label] { laidOut().remove(&label); });
    now.shown = layOut(now.text, now.font, now.box, now.wrap, now.maxLines);
    return labels.insert(&label, std::move(now))->shown;
}

void paint(Label& label, const Shown& shown)
{
    const QRectF box = label.contentsRect();
    const QFontMetricsF metrics(label.font());
    // The last line has no leading below it: two lines with a spacing of 20 and a leading of 2
    // make 38. textSize uses the same sum, so measured and painted heights match.
    const qreal blockHeight = shown.lines.size() * metrics.lineSpacing() - metrics.leading();
    const Qt::Alignment align = QStyle::visualAlignment(label.layoutDirection(), label.alignment());
    qreal y = box.top();
    if (align & Qt::AlignBottom)
        y = box.bottom() - blockHeight;
    else if (align & Qt::AlignVCenter)
        y = box.top() + (box.height() - blockHeight) / 2;
    QPainter painter(&label);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(label.foregroundRole()));
    for (const QString& line : shown.lines) {
        const qreal width = metrics.horizontalAdvance(line);
        qreal x = box.left();
        if (align & Qt::AlignRight)
            x = box.right() - width;
        else if (align & Qt::AlignHCenter)
            x = box.left() + (box.width() - width) / 2;
        // drawText takes the baseline, so the ascent is added to the top of the line.
        painter.drawText(QPointF(x, y + metrics.ascent()), line);
        y += metrics.lineSpacing();
    }
}

} // namespace

LabelLayout* LabelLayout::shared()
{
    static LabelLayout layout;
    return &layout;
}

QStringList LabelLayout::shownLines(const Label& label)
{
    if (!isPlain(label))
        return label.text().isEmpty() ? QStringList()
                                      : QStringList{QTextDocumentFragment::fromHtml(label.text()).toPlainText()};
    // Rich text comes back above as one string without its tags, since it is not laid out here.
    return layOut(label).lines;
}

bool LabelLayout::isTruncated(const Label& label)
{
    return isPlain(label) && layOut(label).cut;
}

QSizeF LabelLayout::textSize(const QString& text, const QFont& font, qreal width)
{
    if (text.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(font);
    // Wraps at the exact width, while layOut allows one point more, so a frame rounded down from
    // this size still breaks at the same places.
    const Lines lines = wrapped(text, font, width, true);
    return {lines.widest, lines.texts.size() * metrics.lineSpacing() - metrics.leading()};
}

bool LabelLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Paint)
        return false;
    auto* label = qobject_cast<Label*>(watched);
    if (!label || !isPlain(*label))
        return false;
    // Qt draws a one-line text that fits as well as this would; anything else is drawn here.
    const Shown shown = layOut(*label);
    if (!shown.cut && !label->wordWrap())
        return false;
    paint(*label, shown);
    // Returning true stops the event, so QLabel does not draw its own text as well.
    return true;
}

} // namespace platform
