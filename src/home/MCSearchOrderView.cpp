/*
 * Turns taps on a panel into one published string. creatUI or creatUI1 lays out the entries and a
 * close area; entry buttons lead to searchOrderButtonAction, and a click on the dimmed area passes
 * through eventFilter to changeClose. Both end in setButtonString, which stores the value and
 * tells the observers.
 */
#include "home/MCSearchOrderView.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "home/MarketPanelParts.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/ViewTag.h"

#include <QEvent>

namespace {

constexpr qreal kListMaxHeight = 160;

} // namespace

MCSearchOrderView::MCSearchOrderView(QWidget* parent)
    : platform::View(parent)
    , m_buttonString(MCStateDefault)
{
}

void MCSearchOrderView::setButtonString(const QString& value)
{
    // Stored before the signal, so an observer that reads buttonString() already sees the new
    // value.
    m_buttonString = value;
    // A copy: an observer that sets the value back must not change what the others are told.
    const QString published = value;
    emit buttonStringChanged(published);
}

void MCSearchOrderView::creatUI(const QStringList& labels)
{
    const qreal height = MarketPanelParts::addGrid(this, labels, 4, this,
                                                   [this](platform::Button* b) { searchOrderButtonAction(b); });
    // With no labels the close area is given one row's height in place of the grid's.
    MarketPanelParts::addCloseArea(this, labels.isEmpty() ? MarketPanelParts::kRowHeight : height, this, this,
                                   [this](platform::Button* b) { searchOrderButtonAction(b); });
}

void MCSearchOrderView::creatUI1(const QStringList& labels)
{
    const qreal W = platform::Screen::main().width();
    const qreal rowHeight = MarketPanelParts::kRowHeight;
    // With rows 40 high, four labels make 160 and fit; five make 200, so the list stays 160 high
    // and scrolls over 200 of content.
    const qreal contentHeight = labels.size() * rowHeight;
    const bool scrolls = contentHeight > kListMaxHeight;
    const qreal height = scrolls ? kListMaxHeight : contentHeight;

    platform::ScrollView* list = ComponentFactory::scrollViewWithFrame(QRectF(0, 0, W, height),
                                                                       QSizeF(W, contentHeight), nullptr, this);
    list->setBackgroundColor(Qt::white);
    if (scrolls) {
        list->setBounces(false);
        list->setShowsVerticalScrollIndicator(false);
    }
    for (int i = 0; i < labels.size(); ++i) {
        const QRectF frame(0, rowHeight * i, W, rowHeight);
        // The line takes the last unit of the row's own height, so contentHeight needs no extra
        // room for it.
        MarketPanelParts::addLine(list->contentView(), QRectF(0, frame.top() + rowHeight - 1, W, 1));
        MarketPanelParts::addEntry(list->contentView(), frame, labels.at(i), MarketPanelParts::kEntryTagBase + i, this,
                                   [this](platform::Button* b) { searchOrderButtonAction(b); });
    }
    MarketPanelParts::addCloseArea(this, labels.isEmpty() ? rowHeight : height, this, this,
                                   [this](platform::Button* b) { searchOrderButtonAction(b); });
}

void MCSearchOrderView::searchOrderButtonAction(platform::Button* sender)
{
    // A tag of kEntryTagBase + 2 publishes "2", the entry's position in labels.
    setButtonString(QString::number(platform::tag(sender) - MarketPanelParts::kEntryTagBase));
}

void MCSearchOrderView::changeClose()
{
    setButtonString(QStringLiteral("100"));
}

// watched is not checked, so a click on whatever object this filter is installed on closes the
// panel. The press is swallowed and the closing waits for the release.
bool MCSearchOrderView::eventFilter(QObject* watched, QEvent* event)
{
    // The dimmed area: a tap closes.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        changeClose();
        return true;
    }
    return platform::View::eventFilter(watched, event);
}
