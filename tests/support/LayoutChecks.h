#pragma once

#include "platform/Label.h"
#include "platform/LabelLayout.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QWidget>
#include <gtest/gtest.h>

// What a person sees of a layout: where a label's text is drawn, whether it stays inside its frame
// and whether two views meet.
class LayoutChecks
{
public:
    static QRectF inWindow(const QWidget* widget)
    {
        return QRectF(widget->mapTo(widget->window(), QPoint(0, 0)), QSizeF(widget->size()));
    }

    // The part of the window a label's text covers: its shown lines as the alignment places them
    // in the label's contents. A rich text counts as its whole frame.
    static QRectF inkRect(const platform::Label* label)
    {
        const QRectF frame = inWindow(label);
        if (label->textFormat() != Qt::PlainText)
            return frame;
        const QRectF box = QRectF(label->contentsRect()).translated(frame.topLeft());
        const QFontMetricsF metrics(label->font());
        const QStringList lines = platform::LabelLayout::shownLines(*label);
        qreal widest = 0;
        for (const QString& line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        widest = qMin(widest, box.width());
        const qreal high = lines.size() * metrics.lineSpacing() - metrics.leading();
        qreal left = box.left();
        if (label->alignment() & Qt::AlignRight)
            left = box.right() - widest;
        else if (label->alignment() & Qt::AlignHCenter)
            left = box.left() + (box.width() - widest) / 2;
        qreal top = box.top();
        if (label->alignment() & Qt::AlignBottom)
            top = box.bottom() - high;
        else if (label->alignment() & Qt::AlignVCenter)
            top = box.top() + (box.height() - high) / 2;
        return {left, top, widest, high};
    }

    static QRectF drawnRect(const QWidget* widget)
    {
        if (const auto* label = qobject_cast<const platform::Label*>(widget))
            return inkRect(label);
        return inWindow(widget);
    }

    // The label shows its whole text or ends in "…", and its text lies inside the area (in the window's
    // coordinates; a point of rounding allowed).
    static ::testing::AssertionResult textFits(const platform::Label* label, const QRectF& area)
    {
        if (!label)
            return ::testing::AssertionFailure() << "no label";
        const QStringList lines = platform::LabelLayout::shownLines(*label);
        const QString shown = lines.join(QString());
        const QString whole = QString(label->text()).remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        if (QString(shown).remove(QLatin1Char(' ')) != whole && !shown.endsWith(QChar(0x2026)))
            return ::testing::AssertionFailure() << "\"" << label->text().toStdString() << "\" is shown as \""
                                                 << lines.join(QLatin1Char('|')).toStdString() << "\"";
        const QRectF ink = inkRect(label);
        if (ink.left() < area.left() - 1 || ink.right() > area.right() + 1)
            return ::testing::AssertionFailure()
                << "\"" << label->text().toStdString() << "\" runs from " << ink.left() << " to " << ink.right()
                << ", outside " << area.left() << " to " << area.right();
        return ::testing::AssertionSuccess();
    }

    static ::testing::AssertionResult textFits(const platform::Label* label, const QWidget* within)
    {
        return textFits(label, inWindow(within));
    }

    // Neither view draws over the other.
    static ::testing::AssertionResult apart(const QWidget* a, const QWidget* b)
    {
        if (!a || !b)
            return ::testing::AssertionFailure() << "a view is missing";
        const QRectF first = drawnRect(a);
        const QRectF second = drawnRect(b);
        if (first.intersected(second).width() > 1 && first.intersected(second).height() > 1)
            return ::testing::AssertionFailure()
                << a->metaObject()->className() << " " << a->objectName().toStdString() << " and "
                << b->metaObject()->className() << " meet at (" << first.intersected(second).x() << ", "
                << first.intersected(second).y() << ")";
        return ::testing::AssertionSuccess();
    }
};
