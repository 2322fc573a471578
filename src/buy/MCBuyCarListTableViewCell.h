#pragma once

#include "platform/TableViewCell.h"

#include <QString>

class MCBuyCarListView;

namespace platform {
class TableView;
}

// A row of the buy requests: one request's summary on the list's grey ground. The list takes a queued
// row before it makes one and draws the request into its summary.
class MCBuyCarListTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static const QString kReuseIdentifier;

    // A queued row of the table, else a new one.
    static MCBuyCarListTableViewCell* cellWithTableView(platform::TableView* tableView);

    explicit MCBuyCarListTableViewCell(QWidget* parent = nullptr);

    MCBuyCarListView* summary() const { return m_summary; }

private:
    MCBuyCarListView* m_summary = nullptr;
};
