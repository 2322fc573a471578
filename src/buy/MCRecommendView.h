#pragma once

#include "buy/MMBuyCarRecommend.h"
#include "platform/View.h"

#include <QString>

namespace platform {
class ImageView;
class Label;
} // namespace platform

// The card of one recommended car: dealer and date, title, picture, registration, mileage, price in
// 元 and the category badge. Built once; creatUIT draws each recommendation a list hands it.
class MCRecommendView : public platform::View
{
    Q_OBJECT

public:
    explicit MCRecommendView(QWidget* parent = nullptr);

    // Lays the card out at the screen's width; its height.
    double creatUIT(const MMBuyCarRecommend& recommend);
    // The height the card of this recommendation takes, without building it.
    static double heightFor(const MMBuyCarRecommend& recommend);

private:
    void build();

    QString m_imagePath;
    platform::Label* m_dealerLabel = nullptr;
    platform::Label* m_dateLabel = nullptr;
    platform::Label* m_titleLabel = nullptr;
    platform::ImageView* m_picture = nullptr;
    platform::Label* m_licenceLabel = nullptr;
    platform::Label* m_mileageLabel = nullptr;
    platform::View* m_mileageLine = nullptr;
    platform::Label* m_priceLabel = nullptr;
    platform::Label* m_unitLabel = nullptr;
    platform::ImageView* m_badge = nullptr;
};
