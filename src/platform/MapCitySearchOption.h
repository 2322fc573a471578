#pragma once

#include <QString>

namespace platform {

// A keyword search for places in one city (the whole country when the city is empty), one page at a
// time.
struct MapCitySearchOption
{
    int pageIndex = 0;
    int pageCapacity = 10;
    QString city;
    QString keyword;
};

} // namespace platform
