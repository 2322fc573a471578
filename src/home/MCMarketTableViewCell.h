#pragma once

#include "home/MMMarketListModel.h"
#include "platform/TableViewCell.h"

#include <QString>
#include <QVariant>

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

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

    // Lays the row out for the model, in place of what an earlier call laid out. The views are made
    // once and filled again on each call, so that a reused row costs no new widgets.
    void creatUI(const MMMarketListModel& model);

    // The badge image of a category label; empty for a label without one and for anything not a text.
    // Every car row of the app draws its category with this table.
    static QString badgeImageName(const QVariant& cartype);

private:
    void makeViews();

    platform::Label* m_title = nullptr;
    platform::ImageView* m_photo = nullptr;
    platform::Label* m_registration = nullptr;
    platform::Label* m_mileage = nullptr;
    platform::View* m_divider = nullptr;
    platform::Label* m_city = nullptr;
    platform::Label* m_price = nullptr;
    platform::Label* m_unit = nullptr;
};
