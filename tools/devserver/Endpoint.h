/*
 * Names the local servers and gives each its lowercase word, such as "vehicle"; a value outside
 * the enum gets a null string.
 */
#pragma once

#include <QString>

namespace devserver {

enum class Endpoint { Main, Vehicle, Upload, Forum };

inline QString endpointName(Endpoint endpoint)
{
    switch (endpoint) {
    case Endpoint::Main:
        return QStringLiteral("main");
    case Endpoint::Vehicle:
        return QStringLiteral("vehicle");
    case Endpoint::Upload:
        return QStringLiteral("upload");
    case Endpoint::Forum:
        return QStringLiteral("forum");
    }
    return {};
}

} // namespace devserver
