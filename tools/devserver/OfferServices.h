#pragma once

namespace devserver {

class DevServer;

// The main server's dealer offers on the sale orders the sell services keep, for the signed-in seller:
// an order's offers, newest first, with its counts (30107); one offer, which reading marks as read
// (30108); its rating of one to five stars (30116); the figures of the bargain and one-price pages
// (30117); a counter price that starts the bargaining window (30118, order state "3"); a one-price order
// ("10") or the acceptance of an offer at the seller's own price ("5") (30111); the acceptance of an
// offer at its price (30119, "5"). A change the order's state does not allow is refused with 100502.
void registerOfferServices(DevServer& server);

} // namespace devserver
