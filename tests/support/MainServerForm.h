#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

// A main-server form, encoded as the app encodes it, posted to the local server ServerConfig names
// and waited for.
class MainServerForm
{
public:
    // The reply's JSON object.
    static QVariantMap post(const QList<QPair<QString, QString>>& fields);
};
