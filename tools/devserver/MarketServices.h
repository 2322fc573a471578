#pragma once

#include <QList>
#include <QVariantMap>

namespace devserver {

class DevServer;

// The sample market of the main server: every dealer of the dealer table (home/dealers.json) offers
// as many car sources as its "businessNum" says, made from the model catalog (market/models.json)
// by fixed rules, so the same cars come back on every start (dates are counted back from today).
// Services 30301 to 30314 page through the cars of a city ("id" = rows already held, "count" = page
// size), each narrowed by its one filter; 30314 lists a dealer's cars wherever the dealer is.
// Photos are the upload server's drawn sample cars.
//
// A car is a dictionary with the row keys of the list reply ("guid", "businessname", "title",
// "nowprice", "licensetime", "driverange", "city", "imagepath", "date", "state", "cartype") and the
// keys its filters read ("businessGuid", "brand", "model", "gearbox", "displacement", "effluent",
// "color", "country", "newprice", "ageMonths").
QList<QVariantMap> sampleMarket();

// The reply row of a car: its row keys only.
QVariantMap marketRow(const QVariantMap& car);

// Registers 30301 to 30314 (one call from the service catalog); the dealers of a city (30315) come
// with the home services.
void registerMarketServices(DevServer& server);

}  // namespace devserver
