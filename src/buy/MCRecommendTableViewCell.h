#pragma once

#include "platform/TableViewCell.h"

#include <QString>

class MCRecommendView;

namespace platform {
class TableView;
}

// A row of the recommendations: one recommended car's card on the list's grey ground. The list takes a
// queued row before it makes one and draws the recommendation into its card.
class MCRecommendTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static const QString kReuseIdentifier;

    // A queued row of the table, else a new one.
    static MCRecommendTableViewCell* cellWithTableView(platform::TableView* tableView);

    explicit MCRecommendTableViewCell(QWidget* parent = nullptr);

    MCRecommendView* card() const { return m_card; }

private:
    MCRecommendView* m_card = nullptr;
};
