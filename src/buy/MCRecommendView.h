#pragma once

#include "buy/MMBuyCarRecommend.h"
#include "platform/View.h"

// The card of one recommended car: dealer and date, title, picture, registration, mileage, price in
// 元 and the category badge.
class MCRecommendView : public platform::View
{
    Q_OBJECT

public:
    explicit MCRecommendView(QWidget* parent = nullptr);

    // Lays the card out at the screen's width; its height.
    double creatUIT(const MMBuyCarRecommend& recommend);
    // The height the card of this recommendation takes, without building it.
    static double heightFor(const MMBuyCarRecommend& recommend);
};
