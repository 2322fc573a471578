#pragma once

#include "platform/MapPoiInfo.h"

#include <QList>

namespace platform {

// One page of a place search.
struct MapPoiResult
{
    int totalPoiNum = 0;
    int currPoiNum = 0;
    int pageNum = 0;
    int pageIndex = 0;
    QList<MapPoiInfo> poiInfoList;
};

} // namespace platform
