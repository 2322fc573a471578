#pragma once

#include "platform/MapPoiResult.h"

namespace platform {

class MapPoiSearch;

// The outcome of a place search; NoError is 0, as the kit reports it.
enum class MapSearchErrorCode { NoError = 0, ResultNotFound = 1, InvalidParameter = 2 };

// What a place search tells its delegate, on the main thread. Every method is optional.
class MapPoiSearchDelegate
{
public:
    virtual ~MapPoiSearchDelegate() = default;

    virtual void onGetPoiResult(MapPoiSearch*, const MapPoiResult& /*result*/, MapSearchErrorCode /*errorCode*/) {}
};

} // namespace platform
