/*
 * Builds the brand, series and model tree from a JSON resource and answers lookups by exact name.
 * The constructor reads each series' rows, lets withLaterYears add the newer model years, and
 * stores the result; nothing changes it afterwards. Lookups return pointers into that one shared
 * object, with null for an unknown name, so callers may keep them without owning them.
 */
#include "devserver/VehicleCatalogue.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace devserver {

namespace {

// Each later model year costs this much more than the first, per year.
constexpr double kYearlyPriceRise = 0.015;

QJsonArray readCatalogue()
{
    QFile file(QStringLiteral(":/devserver/catalogue/vehicles.json"));
    // A resource that cannot be opened gives an empty array, and so a catalogue without brands
    // rather than an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

VehicleCatalogue::Model modelOf(const QJsonObject& row)
{
    VehicleCatalogue::Model model;
    model.number = row.value(QStringLiteral("NUMBER")).toString();
    model.year = row.value(QStringLiteral("year")).toInt();
    model.trim = row.value(QStringLiteral("trim")).toString();
    model.factoryPrice = row.value(QStringLiteral("FACTORYPRICE")).toDouble();
    model.gearbox = row.value(QStringLiteral("gearbox")).toString();
    model.displacement = row.value(QStringLiteral("displacement")).toDouble();
    return model;
}

// The file's models, then the trims of its newest year again every `step` years and in the
// current year.
QList<VehicleCatalogue::Model> withLaterYears(const QList<VehicleCatalogue::Model>& listed, int step, int currentYear)
{
    QList<VehicleCatalogue::Model> models = listed;
    if (listed.isEmpty())
        return models;
    // Despite its name this is the newest year among the listed rows; the added years and the
    // price rise both count from it.
    int firstYear = 0;
    for (const VehicleCatalogue::Model& model : listed)
        firstYear = std::max(firstYear, model.year);
    QList<int> years;
    for (int year = firstYear + step; year <= currentYear; year += step)
        years.append(year);
    // The steps may miss the current year, which is then added by itself. From 2016 with step 3
    // and 2024 as the current year, the years are 2019, 2022 and 2024; with step 2 the loop
    // reaches 2024 and nothing is added.
    if (firstYear < currentYear && (years.isEmpty() || years.last() != currentYear))
        years.append(currentYear);

    // Added models keep the first four characters of the first row's number and count on from the
    // number of listed rows: after three rows the next ends in "04".
    const QString prefix = listed.first().number.left(4);
    int next = int(listed.size()) + 1;
    for (int year : years) {
        for (const VehicleCatalogue::Model& first : listed) {
            // Rows of older years stay in the list but are not repeated for later years.
            if (first.year != firstYear)
                continue;
            VehicleCatalogue::Model model = first;
            model.year = year;
            model.number = prefix + QStringLiteral("%1").arg(next++, 2, 10, QLatin1Char('0'));
            // The rise is linear on the first price, not compounded, and is rounded to two
            // decimals: 20.00 four years on is 20 * 1.06 = 21.20.
            model.factoryPrice = std::round(first.factoryPrice * (1 + kYearlyPriceRise * (year - firstYear)) * 100)
                / 100;
            models.append(model);
        }
    }
    return models;
}

} // namespace

QString VehicleCatalogue::Model::vehicle() const
{
    return QStringLiteral("%1款 %2").arg(QString::number(year), trim);
}

const VehicleCatalogue& VehicleCatalogue::shared()
{
    static const VehicleCatalogue catalogue;
    return catalogue;
}

VehicleCatalogue::VehicleCatalogue()
{
    const int currentYear = QDate::currentDate().year();
    // Counts series across all brands, so the alternation of two and three year steps does not
    // start again with each brand.
    int seriesIndex = 0;
    for (const QJsonValue& brandValue : readCatalogue()) {
        const QJsonObject brandRow = brandValue.toObject();
        Brand brand;
        brand.name = brandRow.value(QStringLiteral("BRAND")).toString();
        brand.country = brandRow.value(QStringLiteral("country")).toString();
        for (const QJsonValue& seriesValue : brandRow.value(QStringLiteral("series")).toArray()) {
            const QJsonObject seriesRow = seriesValue.toObject();
            Series series;
            series.name = seriesRow.value(QStringLiteral("SERIES")).toString();
            QList<Model> listed;
            for (const QJsonValue& modelValue : seriesRow.value(QStringLiteral("models")).toArray())
                listed.append(modelOf(modelValue.toObject()));
            // Every second series comes out every two years, the others every three.
            series.models = withLaterYears(listed, 2 + seriesIndex++ % 2, currentYear);
            brand.series.append(series);
        }
        m_brands.append(brand);
    }
}

const VehicleCatalogue::Brand* VehicleCatalogue::brand(const QString& name) const
{
    for (const Brand& brand : m_brands)
        if (brand.name == name)
            return &brand;
    return nullptr;
}

const VehicleCatalogue::Series* VehicleCatalogue::series(const QString& brandName, const QString& name) const
{
    const Brand* found = brand(brandName);
    if (!found)
        return nullptr;
    for (const Series& series : found->series)
        if (series.name == name)
            return &series;
    return nullptr;
}

} // namespace devserver
