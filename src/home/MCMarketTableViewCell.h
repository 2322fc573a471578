#pragma once

#include "home/MMMarketListModel.h"
#include "platform/TableViewCell.h"

#include <QString>
#include <QVariant>

// A car source in the market list, 120 points high: title, photo, registration date, mileage and
// city, price, and the category badge at the bottom right.
class MCMarketTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kHeight = 120;
    // The badge lies on the cell itself, over the content.
    static constexpr int kBadgeTag = 4100;

    explicit MCMarketTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                   QWidget* parent = nullptr);

    // Lays the row out for the model, in place of what an earlier call laid out.
    void creatUI(const MMMarketListModel& model);

    // The badge image of a category label; empty for a label without one and for anything not a text.
    // Every car row of the app draws its category with this table.
    static QString badgeImageName(const QVariant& cartype);
};
