/*
 * Compares where a label's text is drawn with where its ancestors let it paint, all in window
 * coordinates. LayoutChecks gives the text's rectangle and paintArea the room for it, either as
 * seen now or as far as scrolling can reach. showsWhole measures one label found by its text and
 * stops at the first fault; check goes over the labels in view and gathers its faults into one
 * message.
 */
#include "support/ReadableLabels.h"

#include "platform/Label.h"
#include "platform/LabelLayout.h"
#include "support/LayoutChecks.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QTextDocumentFragment>

namespace {

// The content of a scrolling area: what lies outside its viewport can be scrolled to.
bool isScrolledContent(const QWidget* widget)
{
    // The scroll area is the content's grandparent, with the viewport between them. Comparing with
    // area->viewport() rules out the area's other children, and a widget without a parent is no
    // content.
    const QWidget* viewport = widget->parentWidget();
    const auto* area = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport;
}

// The part of the window where the label's ancestors let it paint; up to the first scrolled content
// when `reachable` (the rest can be scrolled into view), else up to the window.
QRectF paintArea(const platform::Label* label, bool reachable)
{
    // Each ancestor's frame narrows the area. With reachable, the walk ends before the viewport
    // can clip: a label at y 900 of a 1000-high content in a 400-high viewport keeps its area,
    // while without reachable it comes out empty.
    QRectF area = LayoutChecks::inWindow(label);
    for (const QWidget* above = label->parentWidget(); above && !above->isWindow(); above = above->parentWidget()) {
        area = area.intersected(LayoutChecks::inWindow(above));
        if (reachable && isScrolledContent(above))
            break;
    }
    return area;
}

QString describe(const platform::Label* label)
{
    const QRectF frame = LayoutChecks::inWindow(label);
    return QStringLiteral("\"%1\" at (%2, %3, %4 x %5)")
        .arg(label->text().left(40))
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

bool meet(const QRectF& a, const QRectF& b)
{
    // An overlap of up to one point either way is rounding: frames 20 high at y 0 and y 19 do not
    // meet, at y 0 and y 18 they do.
    const QRectF both = a.intersected(b);
    return both.width() > 1 && both.height() > 1;
}

QString plainText(const platform::Label* label)
{
    // Markup is dropped, so a label holding <b>9:30</b> is found by 9:30.
    return label->textFormat() == Qt::PlainText ? label->text()
                                                : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

} // namespace

::testing::AssertionResult ReadableLabels::showsWhole(const QWidget* root, const QString& text)
{
    if (!root)
        return ::testing::AssertionFailure() << "no screen";
    const platform::Label* label = nullptr;
    // The loop does not stop at a match: when several visible labels read the text, the last one
    // is measured.
    for (const platform::Label* candidate : root->findChildren<platform::Label*>()) {
        if (candidate->isVisibleTo(root->window()) && plainText(candidate) == text)
            label = candidate;
    }
    if (!label)
        return ::testing::AssertionFailure() << "no label reads \"" << text.toStdString() << "\"";
    const QRectF frame = LayoutChecks::inWindow(label);
    if (label->textFormat() != Qt::PlainText) {
        // Qt lays a rich text out on one line unless the label wraps.
        const QSize needed = label->wordWrap()
            ? QSize(label->contentsRect().width(), label->heightForWidth(label->contentsRect().width()))
            : label->sizeHint();
        // For a wrapping label the needed width is its own contents width, so the height decides;
        // for the others both count.
        if (needed.width() > label->width() + 1 || needed.height() > label->height() + 1)
            return ::testing::AssertionFailure()
                << describe(label).toStdString() << " needs " << needed.width() << " x " << needed.height();
    } else if (platform::LabelLayout::isTruncated(*label)) {
        return ::testing::AssertionFailure()
            << describe(label).toStdString() << " shows only \""
            << platform::LabelLayout::shownLines(*label).join(QLatin1Char('|')).toStdString() << "\"";
    }
    // A rich text's lines are its frame.
    const QRectF ink = LayoutChecks::inkRect(label);
    const QRectF holds = paintArea(label, true).intersected(frame).adjusted(-1, -1, 1, 1);
    if (!holds.contains(ink))
        return ::testing::AssertionFailure() << describe(label).toStdString() << " is cut: its lines take (" << ink.x()
                                             << ", " << ink.y() << ", " << ink.width() << " x " << ink.height() << ")";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ReadableLabels::check(const QWidget* root)
{
    if (!root)
        return ::testing::AssertionFailure() << "no screen";
    QList<const platform::Label*> shown;
    for (const platform::Label* label : root->findChildren<platform::Label*>()) {
        // Labels scrolled or clipped wholly out of sight are left out of both passes below.
        if (label->isVisibleTo(root->window()) && !label->text().isEmpty() && !paintArea(label, false).isEmpty())
            shown.append(label);
    }

    // Faults are collected, not returned at once, so one run names all that were found.
    QStringList faults;
    // Each label adds at most one fault here. Those skipped by this loop still take part in the
    // overlap check after it.
    for (const platform::Label* label : shown) {
        // A one-line label, or one held to a few lines, ends a long text in "…" by design.
        if (!label->wordWrap() || label->numberOfLines() > 1)
            continue;
        // Qt lays out a rich text itself: it is cut when it needs more height than the label has.
        if (label->textFormat() != Qt::PlainText
            && label->heightForWidth(label->contentsRect().width()) > label->height()) {
            faults.append(QStringLiteral("%1 wraps but its rich text needs %2 points")
                              .arg(describe(label))
                              .arg(label->heightForWidth(label->contentsRect().width())));
            continue;
        }
        if (platform::LabelLayout::isTruncated(*label)) {
            faults.append(
                QStringLiteral("%1 wraps but shows only \"%2\"")
                    .arg(describe(label), platform::LabelLayout::shownLines(*label).join(QLatin1Char('|')).left(80)));
            continue;
        }
        const QRectF ink = LayoutChecks::inkRect(label);
        // Measured with reachable, so lines that only need scrolling into view are not called cut.
        if (!paintArea(label, true).adjusted(-1, -1, 1, 1).contains(ink))
            faults.append(QStringLiteral("%1 wraps but what holds it cuts its lines").arg(describe(label)));
    }
    // Each pair is compared once. The text is trimmed to what shows now, so a row scrolled under a
    // header does not count as painted over it.
    for (int i = 0; i < shown.size(); ++i) {
        const QRectF first = LayoutChecks::inkRect(shown[i]).intersected(paintArea(shown[i], false));
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRectF second = LayoutChecks::inkRect(shown[j]).intersected(paintArea(shown[j], false));
            if (meet(first, second))
                faults.append(
                    QStringLiteral("%1 and %2 paint over one another").arg(describe(shown[i]), describe(shown[j])));
        }
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QLatin1Char('\n')).toStdString();
}
