#pragma once

#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "support/TestDriver.h"

#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

// Reads a letter bar as a person sees it in the window, touches it where its letters show, and
// checks where a jump leaves the list.
namespace IndexBarProbe {

// The bar as the window shows it, whatever lies behind it.
inline QImage shown(QWidget* bar)
{
    QWidget* window = bar->window();
    return window->grab(QRect(bar->mapTo(window, QPoint()), bar->size())).toImage();
}

// The heights, in window points, at which the bar shows its letters: the middle of each run of
// picture rows that carry ink, top to bottom.
inline QList<int> letterCentres(QWidget* bar)
{
    const QImage picture = shown(bar);
    const qreal ratio = picture.devicePixelRatio();
    const int top = bar->mapTo(bar->window(), QPoint()).y();
    QList<int> centres;
    int runStart = -1;
    for (int y = 0; y <= picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; y < picture.height() && x < picture.width() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < 170;
        if (ink && runStart < 0)
            runStart = y;
        if (!ink && runStart >= 0) {
            centres.append(top + int((runStart + y - 1) / 2.0 / ratio));
            runStart = -1;
        }
    }
    return centres;
}

// The darkest ink of the bar as it shows: 0 is black, 255 white.
inline int darkestInk(QWidget* bar)
{
    const QImage picture = shown(bar);
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            darkest = qMin(darkest, qGray(picture.pixel(x, y)));
    return darkest;
}

// A finger on the bar's middle at this window height: true when the bar is what it lands on.
inline bool touch(QWidget* bar, int windowY)
{
    QWidget* window = bar->window();
    const QPoint at(bar->mapTo(window, QPoint(bar->width() / 2, 0)).x(), windowY);
    if (window->childAt(at) != bar)
        return false;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    TestDriver::processEvents();
    return true;
}

// The titles of the list's sections, from its data source or the text of its header views.
inline QStringList sectionTitles(platform::TableView* table)
{
    QStringList titles;
    for (int section = 0; section < table->numberOfSections(); ++section) {
        QString title = table->dataSource()->titleForHeaderInSection(table, section);
        if (title.isEmpty() && table->delegate()) {
            if (QWidget* header = table->delegate()->viewForHeaderInSection(table, section)) {
                if (auto* label = header->findChild<QLabel*>())
                    title = label->text();
                delete header;
            }
        }
        titles.append(title);
    }
    return titles;
}

// After a jump: the section's header shows whole in the list, and a row starts right below it
// rather than under it.
inline ::testing::AssertionResult showsSectionBelowItsHeader(platform::TableView* table, const QString& title)
{
    QWidget* viewport = table->viewport();
    const QRect visible = viewport->rect();
    QRect header;
    for (QWidget* child : table->contentView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isVisible() || qobject_cast<platform::TableViewCell*>(child))
            continue;
        auto* label = qobject_cast<QLabel*>(child);
        if (!label)
            label = child->findChild<QLabel*>();
        if (label && label->text() == title)
            header = QRect(child->mapTo(viewport, QPoint()), child->size());
    }
    if (header.isNull())
        return ::testing::AssertionFailure() << "no header " << title.toStdString();
    if (!visible.contains(header))
        return ::testing::AssertionFailure() << "header " << title.toStdString() << " only partly in view";
    for (platform::TableViewCell* cell : table->visibleCells()) {
        const QRect row(cell->mapTo(viewport, QPoint()), cell->size());
        if (qAbs(row.top() - (header.bottom() + 1)) <= 1 && row.bottom() <= visible.bottom())
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no row right below header " << title.toStdString();
}

} // namespace IndexBarProbe
