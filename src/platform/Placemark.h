#pragma once

#include "platform/Location.h"

#include <QString>

namespace platform {

// A geocoder's answer: a place with its names as the phone gives them ("陕西省", "西安市"). For a
// municipality the administrative area and the locality are the same ("北京市").
struct Placemark
{
    QString name;
    QString locality;
    QString administrativeArea;
    QString country;
    Location location;
};

} // namespace platform
