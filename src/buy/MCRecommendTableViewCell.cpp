/*
 * Supplies table rows that each hold one recommendation card, reusing a queued row where the table
 * has one.
 */
#include "buy/MCRecommendTableViewCell.h"

#include "buy/MCRecommendView.h"
#include "common/ComponentFactory.h"
#include "platform/TableView.h"

const QString MCRecommendTableViewCell::kReuseIdentifier = QStringLiteral("RecommendCell");

MCRecommendTableViewCell* MCRecommendTableViewCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* queued = tableView->dequeueReusableCell<MCRecommendTableViewCell>(kReuseIdentifier))
        return queued;
    return new MCRecommendTableViewCell;
}

// The base gets the same identifier that cellWithTableView asks for; with a different one, queued
// rows would not be found again.
MCRecommendTableViewCell::MCRecommendTableViewCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, kReuseIdentifier, parent)
    , m_card(new MCRecommendView)
{
    setBackgroundColor(QColor(238, 239, 244));
    setSelectionStyle(SelectionStyle::None);
    ComponentFactory::place(m_card, QRectF(), contentView());
}
