/*
 * Supplies table rows that each hold one summary view, reusing a queued row where the table has
 * one. The reuse identifier given to the constructor is the one used for dequeuing, so the two
 * must stay equal.
 */
#include "buy/MCBuyCarListTableViewCell.h"

#include "buy/MCBuyCarListView.h"
#include "common/ComponentFactory.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

const QString MCBuyCarListTableViewCell::kReuseIdentifier = QStringLiteral("BuyCarListCell");

MCBuyCarListTableViewCell* MCBuyCarListTableViewCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* queued = tableView->dequeueReusableCell<MCBuyCarListTableViewCell>(kReuseIdentifier))
        return queued;
    return new MCBuyCarListTableViewCell;
}

MCBuyCarListTableViewCell::MCBuyCarListTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, kReuseIdentifier, parent)
    , m_summary(new MCBuyCarListView)
{
    setBackgroundColor(QColor(238, 239, 244));
    setSelectionStyle(SelectionStyle::None);
    // The summary is made without a parent and gets one here. kHeight is only its starting height,
    // as its creatUI resizes it per request.
    ComponentFactory::place(m_summary, QRectF(0, 0, platform::Screen::main().width(), MCBuyCarListView::kHeight),
                            contentView());
}
