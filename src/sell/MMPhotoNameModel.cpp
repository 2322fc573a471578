/*
 * Fills the photo screen's fixed texts at construction. Position i in a section's picture list and
 * caption list means the same slot.
 */
#include "sell/MMPhotoNameModel.h"

// The three 登记证 slots repeat one placeholder picture, so only their captions tell them apart.
MMPhotoNameModel::MMPhotoNameModel()
    : titleArray{QStringLiteral("车辆照片"), QStringLiteral("证件照片")}
    , carPhotoArray{QStringLiteral("左前"), QStringLiteral("中控"), QStringLiteral("右后"), QStringLiteral("天窗")}
    , carStringArray{QStringLiteral("左前45度"), QStringLiteral("中控"), QStringLiteral("右后45度"),
                     QStringLiteral("顶棚（天窗）")}
    , licPhotoArray{QStringLiteral("行驶证"), QStringLiteral("登记证1 2 3占位图"), QStringLiteral("登记证1 2 3占位图"),
                    QStringLiteral("登记证1 2 3占位图")}
    , licStringArray{QStringLiteral("行驶证"), QStringLiteral("登记证1"), QStringLiteral("登记证2"),
                     QStringLiteral("登记证3")}
{
}
