#pragma once

#include "TestDriver.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QObject>
#include <QPointF>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>

// Scrolling a long list down to its end and back up, screen by screen, with the event loop running
// between screens as it does between frames; what it counts tells whether rows are reused or let go.
namespace listscrolling {

struct Scrolled
{
    int screens = 0; // screens scrolled, down and up together
    int mostVisibleCells = 0; // the most rows in view at once
    int mostCellWidgets = 0; // the most row widgets the list held at once, in view, queued or not yet gone
    // Row widgets seen in view for the first time: a list that takes queued rows makes about a screenful
    // in all, one that makes a row each time makes one for every row it shows.
    int cellsMade = 0;
    int mostWidgetsFirstRound = 0; // the most widgets of any kind inside the list, in the first round
    int mostWidgetsLater = 0; // and in the rounds after it
};

inline int cellWidgets(const platform::TableView* list)
{
    return int(list->findChildren<platform::TableViewCell*>().size());
}

inline Scrolled scrollDownAndUp(platform::TableView* list, int rounds = 2)
{
    Scrolled scrolled;
    // A row widget let go may be followed by a new one at the same address: it counts anew.
    QSet<const QObject*> seen;
    QObject watch; // goes before seen, taking its connections along
    const auto countNewCells = [&] {
        for (platform::TableViewCell* cell : list->visibleCells()) {
            if (seen.contains(cell))
                continue;
            seen.insert(cell);
            ++scrolled.cellsMade;
            QObject::connect(cell, &QObject::destroyed, &watch, [&seen, cell] { seen.remove(cell); });
        }
    };
    const qreal step = list->boundsSize().height() * 0.75;
    const qreal end = list->maximumContentOffset().y();
    for (int round = 0; round < rounds; ++round) {
        int& mostWidgets = round == 0 ? scrolled.mostWidgetsFirstRound : scrolled.mostWidgetsLater;
        const auto showAt = [&](qreal y) {
            list->setContentOffset(QPointF(0, y));
            TestDriver::processEvents();
            ++scrolled.screens;
            scrolled.mostVisibleCells = std::max(scrolled.mostVisibleCells, int(list->visibleCells().size()));
            scrolled.mostCellWidgets = std::max(scrolled.mostCellWidgets, cellWidgets(list));
            countNewCells();
            mostWidgets = std::max(mostWidgets, int(list->findChildren<QWidget*>().size()));
        };
        for (qreal y = 0; y < end; y += step)
            showAt(y);
        for (qreal y = end; y > 0; y -= step)
            showAt(y);
    }
    return scrolled;
}

// The list went far enough to tell, held no more than a screenful of rows in view and one more
// queued, and made no more than those: rows coming into view took queued ones.
inline void expectAScreenfulOfRows(const Scrolled& scrolled, int leastScreens = 30)
{
    EXPECT_GT(scrolled.screens, leastScreens);
    EXPECT_LE(scrolled.mostCellWidgets, 2 * scrolled.mostVisibleCells + 2);
    EXPECT_LE(scrolled.cellsMade, 2 * scrolled.mostVisibleCells + 2) << "rows made instead of reused";
}

} // namespace listscrolling
