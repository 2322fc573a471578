/*
 * Fills messageArray here because its first line is asked of ServerConfig; the other lists are
 * literals in the header.
 */
#include "appraisal/MMEstimateIndexString.h"

#include "net/ServerConfig.h"

MMEstimateIndexString::MMEstimateIndexString()
    : messageArray{ServerConfig::webAddress(), QStringLiteral("鸣骋二手车"), QStringLiteral("打造国人最佳用车周期"),
                   QStringLiteral("您将获得本土最接地气的二手车平台价格指导")}
{
}
