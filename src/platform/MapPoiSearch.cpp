/*
 * Answers keyword searches from a list of places read once from a resource. poiSearchInCity runs
 * the search at once but hands the answer over through Dispatch, where the delegate is looked up
 * anew, so one set or destroyed in between is taken into account. search does the work without
 * touching the object's state: it checks the option, filters the whole catalogue, then cuts out
 * the page asked for.
 */
#include "platform/MapPoiSearch.h"

#include "platform/Dispatch.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace platform {

namespace {

struct CataloguePlace
{
    MapPoiInfo info;
    QStringList keywords;
};

const QList<CataloguePlace>& catalogue()
{
    // Built at the first use and kept. If the resource cannot be opened, the list stays empty for
    // the rest of the run and valid searches end in ResultNotFound.
    static const QList<CataloguePlace> places = [] {
        QList<CataloguePlace> list;
        QFile file(QStringLiteral(":/mapplaces.json"));
        if (!file.open(QIODevice::ReadOnly))
            return list;
        const QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
        for (const QJsonValue& row : rows) {
            CataloguePlace place;
            place.info.uid = row[QStringLiteral("uid")].toString();
            place.info.name = row[QStringLiteral("name")].toString();
            place.info.address = row[QStringLiteral("address")].toString();
            place.info.city = row[QStringLiteral("city")].toString();
            place.info.pt = {row[QStringLiteral("lat")].toDouble(), row[QStringLiteral("lon")].toDouble()};
            for (const QJsonValue& keyword : row[QStringLiteral("keywords")].toArray())
                place.keywords.append(keyword.toString());
            list.append(place);
        }
        return list;
    }();
    return places;
}

// "陕西 西安", "西安市" and "西安" all name the same city.
QString cityKey(const QString& city)
{
    QString key = city.trimmed().section(QLatin1Char(' '), -1, -1, QString::SectionSkipEmpty);
    // "陕西 西安市" is cut to "西安市" above and to "西安" here. A lone "市" is left as it is, since an empty
    // key would match places of all cities.
    if (key.size() > 1 && key.endsWith(QStringLiteral("市")))
        key.chop(1);
    return key;
}

bool matches(const CataloguePlace& place, const QString& keyword)
{
    if (place.info.name.contains(keyword))
        return true;
    for (const QString& own : place.keywords)
        if (own.contains(keyword))
            return true;
    return false;
}

} // namespace

MapPoiSearch::MapPoiSearch(QObject* parent)
    : QObject(parent)
{
}

MapPoiSearch::~MapPoiSearch() = default;

MapPoiSearchDelegate* MapPoiSearch::delegate() const
{
    return liveDelegate();
}

void MapPoiSearch::setDelegate(MapPoiSearchDelegate* delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // A null QPointer can mean a delegate that was never a QObject or one that has been destroyed;
    // the flag tells liveDelegate which. A delegate that is no QObject must be unset before it
    // goes away.
    m_delegateIsObject = m_delegateObject != nullptr;
}

MapPoiSearchDelegate* MapPoiSearch::liveDelegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

bool MapPoiSearch::poiSearchInCity(const MapCitySearchOption& option)
{
    MapSearchErrorCode errorCode = MapSearchErrorCode::NoError;
    const MapPoiResult result = search(option, &errorCode);
    Dispatch::async(this, [this, result, errorCode] {
        if (MapPoiSearchDelegate* delegate = liveDelegate())
            delegate->onGetPoiResult(this, result, errorCode);
    });
    // Finding nothing is an answer, not a refusal, so it returns true.
    return errorCode != MapSearchErrorCode::InvalidParameter;
}

MapPoiResult MapPoiSearch::search(const MapCitySearchOption& option, MapSearchErrorCode* errorCode)
{
    MapPoiResult result;
    result.pageIndex = option.pageIndex;
    const QString keyword = option.keyword.trimmed();
    if (keyword.isEmpty() || option.pageIndex < 0 || option.pageCapacity < 1) {
        *errorCode = MapSearchErrorCode::InvalidParameter;
        return result;
    }

    const QString city = cityKey(option.city);
    QList<MapPoiInfo> found;
    for (const CataloguePlace& place : catalogue()) {
        if ((city.isEmpty() || cityKey(place.info.city) == city) && matches(place, keyword))
            found.append(place.info);
    }
    result.totalPoiNum = int(found.size());
    // Rounded up: 21 places at 10 a page make 3 pages.
    result.pageNum = (result.totalPoiNum + option.pageCapacity - 1) / option.pageCapacity;
    // A page past the end comes out empty and is reported as ResultNotFound, while the totals
    // still count all matches.
    result.poiInfoList = found.mid(qsizetype(option.pageIndex) * option.pageCapacity, option.pageCapacity);
    result.currPoiNum = int(result.poiInfoList.size());
    *errorCode = result.poiInfoList.isEmpty() ? MapSearchErrorCode::ResultNotFound : MapSearchErrorCode::NoError;
    return result;
}

} // namespace platform
