/*
 * Answers two main-service calls from the sample market and hands both handlers to the server
 * under their numbers. Each handler checks its form first, then looks up its data and replies with
 * a result code or with the rows or figures. The instalment arithmetic stands apart from its
 * handler and needs only a price.
 */
#include "devserver/HomeServices.h"

#include "devserver/DevServer.h"
#include "devserver/SampleMarket.h"
#include "devserver/ServiceForm.h"

#include <QVariantList>

#include <cmath>

namespace devserver {

namespace {

// Instalment terms of the sample server: 30 % down, the rest over 36 months at a flat yearly rate.
constexpr double kDownShare = 0.3;
constexpr int kTerms = 36;
constexpr double kYearlyRate = 0.0588;

Reply dealers(const QVariantMap& form)
{
    if (!form.contains(QStringLiteral("city")))
        return Reply::result(kBadRequest);
    QVariantList rows;
    for (const SampleMarket::Dealer& dealer : SampleMarket::dealersOf(form.value(QStringLiteral("city")).toString()))
        rows.append(dealer.row());
    return Reply::success({{QStringLiteral("datas"), rows}});
}

Reply instalments(const QVariantMap& form)
{
    const QString guid = form.value(QStringLiteral("guid")).toString();
    if (guid.isEmpty())
        return Reply::result(kBadRequest);
    const auto car = SampleMarket::car(guid);
    // An unknown car counts as price 0, so it ends in kNoSuchRecord below just like a car whose
    // price is missing or not a number.
    const double price = car ? car->value(QStringLiteral("nowprice")).toDouble() : 0;
    if (price <= 0)
        return Reply::result(kNoSuchRecord);

    return Reply::success(instalmentFigures(price));
}

} // namespace

QVariantMap instalmentFigures(double price)
{
    const double down = std::round(price * kDownShare * 100) / 100;
    const double loan = price - down;
    // The loan is scaled from 万元 to yuan before rounding. At price 10: down 3.00, loan 7.00,
    // interest 70000 * 0.0588 * 36 / 12 = 12348, monthly (70000 + 12348) / 36 = 2287.4, so 2287.
    const double interest = std::round(loan * 10000 * kYearlyRate * kTerms / 12);
    const double monthly = std::round((loan * 10000 + interest) / kTerms);
    return {
        {QStringLiteral("firstpayment"), QString::number(down, 'f', 2)},
        {QStringLiteral("loan"), QString::number(loan, 'f', 2)},
        {QStringLiteral("times"), QString::number(kTerms)},
        {QStringLiteral("monthpayment"), QString::number(monthly, 'f', 0)},
        {QStringLiteral("interest"), QString::number(interest, 'f', 0)},
        // Percent without the sign: the app adds it.
        {QStringLiteral("interestRate"), QString::number(kYearlyRate * 100, 'f', 2)},
    };
}

void registerHomeServices(DevServer& server)
{
    server.registerMainService(QStringLiteral("30315"), dealers);
    server.registerMainService(QStringLiteral("30325"), instalments);
}

} // namespace devserver
