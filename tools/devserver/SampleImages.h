#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace devserver {

// Simple car pictures drawn at start-up, served under "sample/<name>.png".
class SampleImages
{
public:
    static QMap<QString, QByteArray> all(); // relative path → PNG bytes
};

} // namespace devserver
