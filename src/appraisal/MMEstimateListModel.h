#pragma once

#include <QString>
#include <QVariantMap>

// One row of the user's appraisal list; every field the empty text when the row lacks its key.
class MMEstimateListModel
{
public:
    MMEstimateListModel() = default;
    explicit MMEstimateListModel(const QVariantMap& dic);

    static MMEstimateListModel initModelWithDic(const QVariantMap& dic);

    QString carName;
    QString carID;
    QString licTime;
    QString licCity;
    QString kilometer;
    QString price;
    QString reportTime;
    QString reportGUID;
    QString imagePath;
};
