/*
 * Answers three lookups that narrow from brands to series to models, all from the shared
 * catalogue. The handlers keep no state of their own, and the names a client received from one
 * lookup are the keys it sends with the next. Replies go out through two helpers, one for rows and
 * one for an absent key.
 */
#include "devserver/VehicleServices.h"

#include "devserver/DevServer.h"
#include "devserver/VehicleCatalogue.h"

#include <QJsonArray>
#include <QJsonObject>

namespace devserver {

namespace {

const QString kBrand = QStringLiteral("BRAND");
const QString kSeries = QStringLiteral("SERIES");

Reply rows(const QJsonArray& datas)
{
    return Reply::json(
        QJsonObject{{QStringLiteral("RESULT"), QStringLiteral("100000")}, {QStringLiteral("DATAS"), datas}});
}

// The message names the first key found absent, so a model request with neither key reports only
// the brand.
Reply missing(const QString& key)
{
    return Reply::json(QJsonObject{{QStringLiteral("RESULT"), QString::fromLatin1(DevServer::kBadRequestCode)},
                                   {QStringLiteral("MESSAGE"), QStringLiteral("no ") + key}});
}

} // namespace

void registerVehicleServices(DevServer& server)
{
    server.registerVehicleService(QStringLiteral("1026"), [](const QVariantMap&) {
        QJsonArray datas;
        for (const VehicleCatalogue::Brand& brand : VehicleCatalogue::shared().brands())
            datas.append(QJsonObject{{kBrand, brand.name}});
        return rows(datas);
    });

    server.registerVehicleService(QStringLiteral("1027"), [](const QVariantMap& form) {
        // Only the key's presence is tested; an empty value passes and is looked up like any other
        // name.
        if (!form.contains(kBrand))
            return missing(kBrand);
        QJsonArray datas;
        // An unknown brand leaves datas empty and still gets the success code, so a client sees a
        // list without rows, not an error.
        if (const VehicleCatalogue::Brand* brand = VehicleCatalogue::shared().brand(form.value(kBrand).toString()))
            for (const VehicleCatalogue::Series& series : brand->series)
                datas.append(QJsonObject{{kSeries, series.name}});
        return rows(datas);
    });

    server.registerVehicleService(QStringLiteral("1028"), [](const QVariantMap& form) {
        if (!form.contains(kBrand))
            return missing(kBrand);
        if (!form.contains(kSeries))
            return missing(kSeries);
        QJsonArray datas;
        // The series is searched within its brand, so two brands may each have a series of the
        // same name without their models mixing.
        if (const VehicleCatalogue::Series* series = VehicleCatalogue::shared().series(form.value(kBrand).toString(),
                                                                                       form.value(kSeries).toString()))
            for (const VehicleCatalogue::Model& model : series->models)
                datas.append(QJsonObject{{QStringLiteral("NUMBER"), model.number},
                                         {QStringLiteral("VEHICLE"), model.vehicle()},
                                         {QStringLiteral("FACTORYPRICE"), model.factoryPrice}});
        return rows(datas);
    });
}

} // namespace devserver
