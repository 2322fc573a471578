#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace devserver {

// The main server's sample market. Dealers: the hand-written table (home/dealers.json), and in
// every provincial capital and every city of the most populous provinces that the table leaves out,
// dealers made by fixed rules from the gazetteer. Each dealer offers as many cars as its
// "businessNum" says, made from the vehicle catalogue by fixed rules, so the same market comes back
// on every start (dates are counted back from the day of the first use). Cars are made when asked
// for, a city or a dealer at a time, so memory stays that of the dealer table.
//
// A car is a dictionary with the row keys of the list reply ("guid", "businessname", "title",
// "nowprice", "licensetime", "driverange", "city", "imagepath", "date", "state", "cartype") and the
// keys its filters read ("businessGuid", "brand", "model" (the series), "trim", "gearbox",
// "displacement", "effluent", "color", "country", "newprice", "ageMonths").
class SampleMarket
{
public:
    struct Dealer
    {
        QString guid;
        QString city; // as cityKey gives it
        QString name;
        QString detail; // the address
        QString gps; // "longitude,latitude", the longitude ten characters long
        QString phone;
        int businessNum = 0; // the number of cars offered
        int index = 0; // place in the table, which seeds the dealer's cars

        // The dealer row of the 30315 reply.
        QVariantMap row() const;
    };

    // The city a request names, as the dealer table keeps it: the last word of "陕西 西安", without
    // a trailing "市".
    static QString cityKey(const QString& city);

    static const QList<Dealer>& dealers();
    static QList<Dealer> dealersOf(const QString& city);
    static std::optional<Dealer> dealer(const QString& guid);
    // The cities that have dealers, as cityKey gives them.
    static QStringList cities();

    static QList<QVariantMap> carsOf(const Dealer& dealer);
    static QList<QVariantMap> carsOfCity(const QString& city);
    static std::optional<QVariantMap> car(const QString& guid);

    // The reply row of a car: its row keys only.
    static QVariantMap row(const QVariantMap& car);
};

} // namespace devserver
