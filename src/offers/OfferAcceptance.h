#pragma once

#include "sell/MMEditPriceModel.h"

#include <QString>

class MCNavBaseViewController;
class MCSaleCarViewModel;

// The seller accepting a dealer's offer, from the offer list or from the offer's detail.
class OfferAcceptance
{
public:
    // The request that accepts offer priceGUID on the sale order saleGUID.
    static MMEditPriceModel model(const QString& priceGUID, const QString& saleGUID);
    // Asks "是否接受当前商家报价？"; on "是" sends the request and, once it is taken, says so and leaves the
    // screen. A refusal shows the server's words and keeps the screen. One acceptance per order at a
    // time: while one is on its way, or taken and its screen not yet gone, nothing is asked or sent.
    static void confirm(MCNavBaseViewController* screen, MCSaleCarViewModel* viewModel, const MMEditPriceModel& model);
    // Whether an acceptance of the order is on its way or taken by a screen still there.
    static bool isAccepting(const QString& saleGUID);
};
