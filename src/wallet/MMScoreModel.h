/*
 * Plain value of three texts, copied out of the reply map at construction.
 */
#pragma once

#include <QString>
#include <QVariantMap>

// One points record of a 30705 reply.
class MMScoreModel
{
public:
    explicit MMScoreModel(const QVariantMap& dic);
    static MMScoreModel initModelWithDic(const QVariantMap& dic) { return MMScoreModel(dic); }

    // Reads 未知名称 when the reply has no title key.
    QString titleString;
    QString timeString;
    QString scoreString;
};
