#include "appraisal/MMEstimateIndexString.h"

#include <QSettings>

MMEstimateIndexString::MMEstimateIndexString()
    : messageArray{webAddress(), QStringLiteral("鸣骋二手车"), QStringLiteral("打造国人最佳用车周期"),
                   QStringLiteral("您将获得本土最接地气的二手车平台价格指导")}
{
}

QString MMEstimateIndexString::webAddress()
{
    return QSettings().value(QStringLiteral("app/webAddress"), QStringLiteral("www.mingcheng.cn")).toString();
}
