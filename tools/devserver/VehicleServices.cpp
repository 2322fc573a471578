#include "devserver/VehicleServices.h"

#include "devserver/DevServer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace devserver {

namespace {

const QString kBrand = QStringLiteral("BRAND");
const QString kSeries = QStringLiteral("SERIES");

const QJsonArray& catalogue()
{
    static const QJsonArray brands = [] {
        QFile file(QStringLiteral(":/devserver/vehicle/1026.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonArray();
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("DATAS")).toArray();
    }();
    return brands;
}

QJsonObject findByName(const QJsonArray& rows, const QString& key, const QString& name)
{
    for (const QJsonValue& row : rows)
        if (row.toObject().value(key).toString() == name)
            return row.toObject();
    return {};
}

Reply rows(const QJsonArray& datas)
{
    return Reply::json(QJsonObject{{QStringLiteral("RESULT"), QStringLiteral("100000")}, {QStringLiteral("DATAS"), datas}});
}

Reply missing(const QString& key)
{
    return Reply::json(QJsonObject{{QStringLiteral("RESULT"), QString::fromLatin1(DevServer::kBadRequestCode)},
                                   {QStringLiteral("MESSAGE"), QStringLiteral("no ") + key}});
}

}  // namespace

void registerVehicleServices(DevServer& server)
{
    server.registerVehicleService(QStringLiteral("1026"), [](const QVariantMap&) {
        QJsonArray datas;
        for (const QJsonValue& brand : catalogue())
            datas.append(QJsonObject{{kBrand, brand.toObject().value(kBrand)}});
        return rows(datas);
    });

    server.registerVehicleService(QStringLiteral("1027"), [](const QVariantMap& form) {
        if (!form.contains(kBrand))
            return missing(kBrand);
        QJsonArray datas;
        const QJsonObject brand = findByName(catalogue(), kBrand, form.value(kBrand).toString());
        for (const QJsonValue& series : brand.value(QStringLiteral("series")).toArray())
            datas.append(QJsonObject{{kSeries, series.toObject().value(kSeries)}});
        return rows(datas);
    });

    server.registerVehicleService(QStringLiteral("1028"), [](const QVariantMap& form) {
        if (!form.contains(kBrand))
            return missing(kBrand);
        if (!form.contains(kSeries))
            return missing(kSeries);
        const QJsonObject brand = findByName(catalogue(), kBrand, form.value(kBrand).toString());
        const QJsonObject series =
            findByName(brand.value(QStringLiteral("series")).toArray(), kSeries, form.value(kSeries).toString());
        return rows(series.value(QStringLiteral("models")).toArray());
    });
}

}  // namespace devserver
