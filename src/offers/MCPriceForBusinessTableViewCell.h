#pragma once

#include "offers/OfferStyle.h"
#include "platform/TableViewCell.h"

#include <QString>

// The dealer's offer at the top of the offer detail and the bargain screen: picture, offer time,
// dealer and price.
class MCPriceForBusinessTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    explicit MCPriceForBusinessTableViewCell(QWidget* parent = nullptr);

    // Any record with imagePath, time, businessName and price: an offer row or an offer in detail.
    template <class Offer>
    void creatUI(const Offer& offer)
    {
        build(offer.imagePath(), offer.time(), offer.businessName(), offer.price());
    }
    template <class Offer>
    void creatUI1(const Offer& offer)
    {
        creatUI(offer);
    }

private:
    void build(const QString& imagePath, const QString& time, const QString& businessName, const QString& price);
};
