#include "devserver/HomeServices.h"

#include "devserver/DevServer.h"
#include "devserver/MarketServices.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantList>

#include <cmath>

namespace devserver {

namespace {

const QString kBadRequest = QStringLiteral("100001");
const QString kNoSuchRecord = QStringLiteral("100600");

// Instalment terms of the sample server: 30 % down, the rest over 36 months at a flat yearly rate.
constexpr double kDownShare = 0.3;
constexpr int kTerms = 36;
constexpr double kYearlyRate = 0.0588;

QJsonArray readDealers()
{
    QFile file(QStringLiteral(":/devserver/home/dealers.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

Reply dealers(const QVariantMap& form)
{
    if (!form.contains(QStringLiteral("city")))
        return Reply::result(kBadRequest);
    const QString wanted = dealerCityKey(form.value(QStringLiteral("city")).toString());
    static const QJsonArray table = readDealers();
    QVariantList rows;
    for (const QJsonValue& row : table) {
        if (!wanted.isEmpty() && row[QStringLiteral("city")].toString() == wanted)
            rows.append(row.toObject().toVariantMap());
    }
    return Reply::success({{QStringLiteral("datas"), rows}});
}

Reply instalments(const QVariantMap& form)
{
    const QString guid = form.value(QStringLiteral("guid")).toString();
    if (guid.isEmpty())
        return Reply::result(kBadRequest);
    double price = 0;
    for (const QVariantMap& car : sampleMarket()) {
        if (car.value(QStringLiteral("guid")).toString() == guid) {
            price = car.value(QStringLiteral("nowprice")).toDouble();
            break;
        }
    }
    if (price <= 0)
        return Reply::result(kNoSuchRecord);

    return Reply::success(instalmentFigures(price));
}

}  // namespace

QVariantMap instalmentFigures(double price)
{
    const double down = std::round(price * kDownShare * 100) / 100;
    const double loan = price - down;
    const double interest = std::round(loan * 10000 * kYearlyRate * kTerms / 12);
    const double monthly = std::round((loan * 10000 + interest) / kTerms);
    return {
        {QStringLiteral("firstpayment"), QString::number(down, 'f', 2)},
        {QStringLiteral("loan"), QString::number(loan, 'f', 2)},
        {QStringLiteral("times"), QString::number(kTerms)},
        {QStringLiteral("monthpayment"), QString::number(monthly, 'f', 0)},
        {QStringLiteral("interest"), QString::number(interest, 'f', 0)},
        {QStringLiteral("interestRate"), QString::number(kYearlyRate * 100, 'f', 2) + QLatin1Char('%')},
    };
}

QString dealerCityKey(const QString& city)
{
    QString key = city.trimmed().section(QLatin1Char(' '), -1);
    if (key.endsWith(QStringLiteral("市")))
        key.chop(1);
    return key;
}

void registerHomeServices(DevServer& server)
{
    server.registerMainService(QStringLiteral("30315"), dealers);
    server.registerMainService(QStringLiteral("30325"), instalments);
}

}  // namespace devserver
