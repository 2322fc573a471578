#pragma once

#include "platform/MapCitySearchOption.h"
#include "platform/MapPoiInfo.h"
#include "platform/MapPoiSearchDelegate.h"

#include <QObject>
#include <QPointer>

namespace platform {

// The map kit's place search, offline: keyword searches over the place catalogue shipped as
// ":/mapplaces.json" (places with a name, address, city, point in BD-09 and keywords). A place
// matches when its name holds the keyword or one of its keywords does; a city narrows the search to
// places of that city ("西安", "西安市" and "陕西 西安" all name 西安).
//
// Like the kit's, a search answers later, on the main thread, through the delegate present at that
// time; with no delegate then, the answer is dropped. Every search answers, also an invalid one.
class MapPoiSearch : public QObject
{
    Q_OBJECT

public:
    explicit MapPoiSearch(QObject* parent = nullptr);
    ~MapPoiSearch() override;

    // Not owned; a delegate that is also a QObject is forgotten when it is destroyed.
    MapPoiSearchDelegate* delegate() const;
    void setDelegate(MapPoiSearchDelegate* delegate);

    // False (and an InvalidParameter answer) for an empty keyword, a negative page index or a page
    // capacity below 1.
    bool poiSearchInCity(const MapCitySearchOption& option);

    // The whole search, answered now; what poiSearchInCity delivers later.
    static MapPoiResult search(const MapCitySearchOption& option, MapSearchErrorCode* errorCode);

private:
    MapPoiSearchDelegate* liveDelegate() const;

    MapPoiSearchDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
};

} // namespace platform
