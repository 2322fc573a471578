#pragma once

#include <QString>

// A destination as texts: its name and its longitude and latitude in degrees.
struct TRQPoint
{
    QString addressString;
    QString lngString;
    QString latString;
};
