/*
 * Fills the settings list's parallel lists of nine entries, five rows with a band between each
 * two, with row heights fitted to the screen.
 */
#include "profile/MMSettingString.h"

#include "platform/Screen.h"

MMSettingString::MMSettingString()
{
    const qreal height = platform::Screen::main().height();
    // A 736-point screen gives "55.00", an 844-point one "45.00".
    const QString h = QString::asprintf("%.2f", height == 667 || height == 736 ? 55.0 : 45.0);
    const QString thin = QStringLiteral("1.0");
    const QString wide = QStringLiteral("17.0");
    settingImageArray = {QStringLiteral("个人"),   {}, QStringLiteral("车辆"), {}, QStringLiteral("推送"), {},
                         QStringLiteral("改密码"), {}, QStringLiteral("关于")};
    settingNameArray = {QStringLiteral("个人信息"), {}, QStringLiteral("车辆信息"), {}, QStringLiteral("推送设置"), {},
                        QStringLiteral("修改密码"), {}, QStringLiteral("关于鸣骋")};
    // Thin bands part rows of one group, wide ones part groups; the order must match the other
    // three lists.
    settingHeightArray = {h, thin, h, wide, h, thin, h, wide, h};
    navArray = {QStringLiteral("MCUserMessageViewController"), {}, QStringLiteral("MCMyCarViewController"),        {},
                QStringLiteral("MCTuiSongViewController"),     {}, QStringLiteral("MCEditPasswordViewController"), {},
                QStringLiteral("MCAAbountController")};
}
