#include "wallet/MMScoreModel.h"

MMScoreModel::MMScoreModel(const QVariantMap& dic)
    : titleString(dic.contains(QStringLiteral("title")) ? dic.value(QStringLiteral("title")).toString()
                                                        : QStringLiteral("未知名称"))
    , timeString(dic.value(QStringLiteral("time")).toString())
    , scoreString(dic.value(QStringLiteral("score")).toString())
{
}
