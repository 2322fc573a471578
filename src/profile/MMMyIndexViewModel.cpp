/*
 * Fills the me tab's parallel lists once, at construction, with heights fitted to the main screen.
 */
#include "profile/MMMyIndexViewModel.h"

#include "platform/Screen.h"

MMMyIndexViewModel::MMMyIndexViewModel()
{
    const qreal height = platform::Screen::main().height();
    // Exact comparison: a height of 667 gives "55.00", 812 gives "45.00".
    const QString h = QString::asprintf("%.2f", height == 667 || height == 736 ? 55.0 : 45.0);
    const auto fixed = [](double points) { return QString::asprintf("%.2f", points); };
    imageArray = {QStringLiteral("钱包"), {}, {}, {}, {}, {}, QStringLiteral("设置")};
    titleArray = {QStringLiteral("我的钱包"), {}, {}, {}, {}, {}, QStringLiteral("系统设置")};
    // The public and trade lists stay listed at height 0: nothing reaches them yet.
    navArray = {QStringLiteral("MCMyWalletViewController"),  {}, QStringLiteral("MCPublicListViewController"),   {},
                QStringLiteral("MCTradeListViewController"), {}, QStringLiteral("MCSystemSettingViewController")};
    // Index i must mean the same row in all four lists; a new row needs an entry in each.
    cellHeight = {h, fixed(13), fixed(0), fixed(0), fixed(0), fixed(0), h};
}
