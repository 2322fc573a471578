#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The sell start page's content from the server: the banner's path, an explanatory note and a
// message list that no screen reads. A missing path or note reads as the empty text.
class MMSaleCarIndexModel
{
public:
    MMSaleCarIndexModel() = default;
    explicit MMSaleCarIndexModel(const QVariantMap& dic);

    static MMSaleCarIndexModel initModelWithDic(const QVariantMap& dic);

    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& value) { m_imagePath = value; }
    QVariant message() const { return m_message; }
    void setMessage(const QVariant& value) { m_message = value; }
    QString conduct() const { return m_conduct; }
    void setConduct(const QString& value) { m_conduct = value; }

private:
    QString m_imagePath;
    QVariant m_message;
    QString m_conduct;
};
