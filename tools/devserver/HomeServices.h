#pragma once

#include <QVariantMap>

namespace devserver {

class DevServer;

// The main server's home services besides the sample home content (30106): the dealers of a city
// (30315) and the instalment figures of a car of the sample market (30325), 30 % down and the rest
// over 36 months at a flat yearly rate.
void registerHomeServices(DevServer& server);

// The 30325 figures (without "result") of a car at this price in 万元: "firstpayment", "loan",
// "times", "monthpayment", "interest", "interestRate".
QVariantMap instalmentFigures(double price);

} // namespace devserver
