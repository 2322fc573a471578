/*
 * Posts name and value pairs as one URL-encoded body, waits for the reply and hands its JSON back
 * as a map.
 */
#include "support/MainServerForm.h"

#include "support/DevServerFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

QVariantMap MainServerForm::post(const QList<QPair<QString, QString>>& fields)
{
    QByteArrayList pairs;
    // Encoded before joining, so a value a&b travels as a%26b and stays one pair.
    for (const auto& [key, value] : fields)
        pairs << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    const platform::HttpResponse response = DevServerFixture::postFormAndWait(DevServerFixture::mainUrl(),
                                                                              pairs.join('&'));
    // EXPECT records a bad status and goes on; a body without a JSON object gives an empty map.
    EXPECT_EQ(response.statusCode, 200) << response.errorString.toStdString();
    return QJsonDocument::fromJson(response.body).object().toVariantMap();
}
