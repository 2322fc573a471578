#pragma once

#include <QString>
#include <QVariantMap>

// The counters of one buy request's recommendations, from the top level of their list reply. Numbers
// become their decimal texts; a missing key gives the empty text, but a missing dealer count gives "0".
class MMBuyCarRecommendModel
{
public:
    MMBuyCarRecommendModel() = default;
    explicit MMBuyCarRecommendModel(const QVariantMap& dic);

    static MMBuyCarRecommendModel initModelWithDic(const QVariantMap& dic);

    QString suggestID() const { return m_suggestID; }
    void setSuggestID(const QString& value) { m_suggestID = value; }
    QString totalCount() const { return m_totalCount; }
    void setTotalCount(const QString& value) { m_totalCount = value; }
    QString unReadCount() const { return m_unReadCount; }
    void setUnReadCount(const QString& value) { m_unReadCount = value; }
    // Dealers who will recommend.
    QString businessCount() const { return m_businessCount; }
    void setBusinessCount(const QString& value) { m_businessCount = value; }

private:
    QString m_suggestID;
    QString m_totalCount;
    QString m_unReadCount;
    QString m_businessCount;
};
