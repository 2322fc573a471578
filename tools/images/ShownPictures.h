/*
 * Holds constant tables of picture names with display sizes and expands them into one flat list.
 * kShown has pictures named outright, while kBody and kSeats have stems that become picture names
 * once a state is joined on. allShown() is where the joining happens, so the naming pattern of the
 * body and seat pictures is decided there and not in the tables. A stem that fills two frames is
 * expanded once, which gives 16 x 5 = 80 body entries and 4 x 4 = 16 seat entries after those of
 * kShown.
 */
#pragma once

// The pictures the screens show, with the size (points) they show them at: the image test checks
// them, the contact sheet lays them out for a look by eye.

#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>

namespace shownpictures {

// Every picture the screens name, at the size (points) they show it.
struct Shown
{
    // UTF-8 text, read back with fromUtf8(). Names that differ by an ending are separate pictures
    // with sizes of their own: 女性专享 is 110 by 67.55 as a home badge, 女性专享-1 is 42.5 by 25 in a car
    // row. A picture used at two sizes has one row here: 未检查 is entered at 20 although its note
    // also mentions 15 points. The note in where is for readers; allShown() leaves it out.
    const char* name;
    double width;
    double height;
    const char* where;
};

// clang-format off
inline const Shown kShown[] = {
    // App shell
    {"返回", 44, 44, "back button of every navigation bar"},
    {"联网失败", 40, 40, "error overlay of the base screen"},
    {"success", 37, 37, "success toast"},
    {"error", 37, 37, "error toast"},
    {"主页", 44, 44, "tab bar"}, {"主页亮", 44, 44, "tab bar, selected"},
    {"车市", 44, 44, "tab bar"}, {"车市亮", 44, 44, "tab bar, selected"},
    {"圈子", 44, 44, "tab bar"}, {"圈子亮", 44, 44, "tab bar, selected"},
    {"我的", 44, 44, "tab bar"}, {"我的亮", 44, 44, "tab bar, selected"},
    {"动态", 48.5, 48, "raised centre button of the tab bar"},
    {"1", 375, 667, "feature page"}, {"2", 375, 667, "feature page"},
    {"3", 375, 667, "feature page"}, {"4", 375, 667, "feature page"},
    {"startButton", 82, 25, "start button on the last feature page"},
    // Accounts
    {"注册", 44, 44, "right button of the login bar"},
    {"手机号", 21, 21, "form row icon"}, {"手机号当前", 21, 21, "form row icon, active"},
    {"密码", 21, 21, "form row icon"}, {"密码当前", 21, 21, "form row icon, active"},
    {"验证码", 21, 21, "form row icon"}, {"验证码当前", 21, 21, "form row icon, active"},
    {"密码不可见", 44, 44, "password eye button"}, {"密码可见", 44, 44, "password eye button, selected"},
    // Home
    {"轮播图-1", 375, 148.2, "home banner"}, {"轮播图-2", 375, 148.2, "home banner"},
    {"轮播图-3", 375, 148.2, "home banner"}, {"轮播图-4", 375, 148.2, "home banner"},
    {"我要买车", 87.5, 71.5, "home buy tile"},
    {"车辆评估", 38, 41.5, "home appraisal tile"},
    {"我要卖车", 81, 38.5, "home sell tile"},
    {"首页地图", 355, 96, "home nearby row"},
    {"首页准新车", 375, 118.3, "home category row"}, {"首页练手车", 375, 118.3, "home category row"},
    {"首页全新车", 375, 118.3, "home category row"}, {"首页女性专享", 375, 118.3, "home category row"},
    {"首页运动系列", 375, 118.3, "home category row"}, {"首页萌宝专区", 375, 118.3, "home category row"},
    {"首页珍藏精品", 375, 118.3, "home category row"}, {"首页折扣专区", 375, 118.3, "home category row"},
    {"首页急售专区", 375, 118.3, "home category row"}, {"首页可迁全国", 375, 118.3, "home category row"},
    {"首页高性价比", 375, 118.3, "home category row"}, {"首页改装车", 375, 118.3, "home category row"},
    {"女性专享", 110, 67.55, "home category badge"},
    {"高性价比", 110, 32.78, "home category badge"},
    {"改装车", 110, 49.16, "home category badge"},
    // Market
    {"默认类型", 42.5, 25, "car row badge"}, {"准新车", 42.5, 25, "car row badge"},
    {"全新车", 42.5, 25, "car row badge"}, {"练手车", 42.5, 25, "car row badge"},
    {"女性专享-1", 42.5, 25, "car row badge"}, {"运动系列", 42.5, 25, "car row badge"},
    {"萌宝专车", 42.5, 25, "car row badge"}, {"珍藏精品", 42.5, 25, "car row badge"},
    {"折扣专区", 42.5, 25, "car row badge"}, {"急售专区", 42.5, 25, "car row badge"},
    {"可迁全国", 42.5, 25, "car row badge"}, {"高性价比-1", 42.5, 25, "car row badge"},
    {"改装车-1", 42.5, 25, "car row badge"},
    {"图片占位图", 95, 70, "market row photo placeholder"},
    {"下拉非当前", 7.5, 5.5, "filter bar arrow"}, {"下拉当前", 7.5, 5.5, "filter bar arrow, current"},
    {"收起", 7.5, 5.5, "filter bar arrow, open"},
    // Car details and buying
    {"车图片占位图", 95, 70, "similar-car row photo placeholder"},
    {"检测通过", 15, 9.6, "inspection summary line"}, {"检测不通过", 4, 15, "inspection summary line"},
    {"占位图", 375, 190, "car detail photo placeholder"}, {"关注", 16, 14, "car detail follow count"},
    {"浏览", 18.5, 9, "car detail view count"}, {"质量保证", 30, 30, "car detail guarantee line"},
    {"检测", 30, 30, "car detail inspection summary"}, {"广告图", 375, 148.24, "instalment page banner"},
    {"车友地址", 28, 38, "dealer map pin"},
    {"未检查", 20, 20, "lock option check, report mark (15 pt)"},
    {"通过", 20, 20, "lock option check, report mark (15 pt)"},
    {"商标", 160, 72.233, "viewing appointment brand mark"},
    {"上下箭", 26, 15, "report section arrow, open"}, {"上下箭头", 26, 15, "report section arrow, folded"},
    {"车总", 375, 181, "report interior background"},
    {"车型名称", 22.5, 22.5, "buy form row icon"}, {"购车城市", 22.5, 22.5, "buy form row icon"},
    {"购车时间", 22.5, 22.5, "buy form row icon"}, {"预算价格", 22.5, 22.5, "buy form row icon"},
    {"展开", 10, 16, "buy form chooser arrow"},
    {"查询-2", 44, 44, "brand picker search button"},
    // Buying
    {"买车记录", 44, 44, "right button of the buy entry bar"}, {"背景图", 375, 152.3, "buy entry banner"},
    {"加载占位图", 95, 70, "buy request photo placeholder"},
    // Selling
    {"卖车记录", 44, 44, "right button of the sell start bar"},
    {"背景图-合1", 375, 187.5, "sell start banner placeholder"},
    {"背景图文字背景", 375, 30, "sell start note strip"},
    {"上牌城市", 22.5, 22.5, "sell form row icon"}, {"首次上牌", 22.5, 22.5, "sell form row icon"},
    {"行驶里程", 22.5, 22.5, "sell form row icon"}, {"过户次数", 22.5, 22.5, "sell form row icon"},
    {"排放标准", 22.5, 22.5, "sell form row icon"}, {"车辆颜色", 22.5, 22.5, "sell form row icon"},
    {"交强险", 22.5, 22.5, "sell form row icon"}, {"商业险", 22.5, 22.5, "sell form row icon"},
    {"年检", 22.5, 22.5, "sell form row icon"}, {"是否有违章", 22.5, 22.5, "sell form row icon"},
    {"是否有事故", 22.5, 22.5, "sell form row icon"}, {"是否非运营", 22.5, 22.5, "sell form row icon"},
    {"外观是否完好", 22.5, 22.5, "sell form row icon"}, {"是否保养正规", 22.5, 22.5, "sell form row icon"},
    {"左前", 172.5, 122.17, "photo slot placeholder"}, {"中控", 172.5, 122.17, "photo slot placeholder"},
    {"右后", 172.5, 122.17, "photo slot placeholder"}, {"天窗", 172.5, 122.17, "photo slot placeholder"},
    {"行驶证", 172.5, 122.17, "photo slot placeholder"},
    {"登记证1 2 3占位图", 172.5, 122.17, "photo slot placeholder"},
    // Community
    {"背景", 375, 110, "guide list backdrop"}, {"背景1", 375, 110, "event list backdrop"},
    {"背景2", 375, 110, "complaint list backdrop"}, {"车友圈背景", 375, 200, "circle cover"},
    {"我的头像", 60, 60, "circle head image placeholder"}, {"小导航栏背景", 240, 30, "circle segment bar"},
    {"发表", 50, 50, "circle publish button"}, {"吐槽", 50, 50, "circle complaint button"},
    {"评论", 20, 20, "topic comment button"}, {"点赞", 20, 20, "topic like button"},
    {"buttonSend", 50, 30, "comment bar send button"}, {"发表图片缩略占位图", 80, 80, "post picture placeholder"},
    {"选择照片", 70.99, 70.99, "composer picture tile"}, {"添加照片", 70.12, 70.12, "composer add-picture tile"},
    {"箭头", 11.33, 20, "composer row arrow"}, {"分享", 22, 22, "guide detail share button"},
    {"我的动态背景", 375, 200, "my topics cover"}, {"浏览背景", 127.5, 60, "my topics counters"},
    {"50X2", 50, 50, "shared page picture"},
    // Appraisal
    {"预估售价", 99.67, 54.46, "report condition price bubble"},
    // Wallet
    {"积分", 22.5, 22.5, "wallet row icon"}, {"优惠券", 22.5, 22.5, "wallet row icon"},
    {"余额", 22.5, 22.5, "wallet row icon"}, {"银行卡", 22.5, 22.5, "wallet row icon"},
    {"支付管理", 22.5, 22.5, "wallet row icon"}, {"重要图标", 15.5, 15.5, "wallet notes strip mark"},
    {"优惠券背景", 320, 123, "usable coupon ticket"}, {"过期优惠券背景", 320, 123, "expired coupon ticket"},
    {"向下", 20, 11.3, "withdrawal account arrow"}, {"添加", 41, 40, "card list add row"},
    {"银行卡背景", 287.5, 103.5, "bank card face"}, {"支付福安里界面图标", 311.33, 100.7, "payment menu picture"},
    // Profile
    {"头像", 62, 62, "me tab and editor head image placeholder"}, {"钱包", 22.5, 22.5, "me tab row icon"},
    {"设置", 22.5, 22.5, "me tab row icon"}, {"个人", 22.5, 22.5, "settings row icon"},
    {"车辆", 22.5, 22.5, "settings row icon"}, {"推送", 22.5, 22.5, "settings row icon"},
    {"改密码", 22.5, 22.5, "settings row icon"}, {"关于", 22.5, 22.5, "settings row icon"},
    {"background", 375, 160, "about page header"}, {"二维码占位图", 100, 100, "about page app picture"},
    // Offers
    {"新", 22, 23, "unread offer badge"}, {"商家图片占位图", 48, 48, "dealer picture placeholder"},
    {"弹框无星", 32, 31.5, "rating popup star"}, {"弹框1星", 32, 31.5, "rating popup star"},
    {"无星", 21.5, 20.5, "satisfaction row star"}, {"1星", 21.5, 20.5, "satisfaction row star"},
    {"少额服务费", 103.5, 100.5, "bargain fee note"}, {"全城抢单", 53, 53, "one-price badge"},
    {"直接抵扣", 53, 53, "one-price badge"}, {"流单保障", 53, 53, "one-price badge"},
    {"24小时上门", 53, 53, "accept-price badge"}, {"验车通过付款", 53, 53, "accept-price badge"},
    {"保证金", 103.5, 100.5, "price rules image"}, {"退还保证金", 103.5, 100.5, "price rules image"},
    {"获赔", 103.5, 100.5, "price rules image"}, {"7天内", 103.5, 100.5, "price rules image"},
    {"付款", 103.5, 100.5, "price rules image"},
    // Maps and navigation
    {"导航设置", 44, 44, "right button of the dealer map bar"}, {"指示点", 24, 24, "dealer map pin"},
    {"开始导航", 54, 19, "dealer row start button"},
    {"收起按钮", 19, 9, "dealer list fold strip"}, {"向下展开按钮", 19, 9, "dealer list fold strip, folded"},
    {"返回按钮", 44, 44, "back button of the navigation settings bar"},
    {"nav未选中", 37.5, 30, "navigation settings option"}, {"nav选中", 37.5, 30, "navigation settings option, chosen"},
};
// clang-format on

// The body of the report picture: each part in five states, shown at its frame on a 4.7-inch row.
struct Part
{
    // Stem of a picture name, to which allShown() joins a state. The frame starts at x, y, its top
    // left corner; allShown() passes on just the width and height, so moving a part does not
    // change the list, but resizing it does.
    const char* base;
    double x, y, width, height;
};
// The doors mirror each other about x = 185.5: 左前门 ends at 50 + 78 = 128 and 右前门 starts at 243.
// Frames do not tile the picture, they can overlap: 后盖 reaches down to 538 + 69 = 607 while 后保
// starts at 583. 左侧挡泥板 fills two frames, at x 35 and x 324; rows that share a stem must keep the
// same size, because allShown() reads only the first of them.
inline const Part kBody[] = {
    {"前保", 117, 214, 136, 33},       {"左前叶子板", 40, 254, 76, 113},  {"前机盖", 119, 250, 132, 118},
    {"右前叶子板", 255, 253, 77, 115}, {"左侧挡泥板", 35, 341, 12, 150},  {"左前门", 50, 349, 78, 94},
    {"下挡风", 104, 372, 45, 142},     {"车顶", 142, 391, 90, 116},       {"上挡风", 223, 372, 44, 142},
    {"右前门", 243, 349, 78, 94},      {"左侧挡泥板", 324, 341, 12, 150}, {"左后门", 50, 445, 57, 68},
    {"右后门", 264, 445, 57, 68},      {"左后叶子板", 46, 489, 82, 104},  {"右后叶子板", 243, 489, 82, 104},
    {"后盖", 131, 538, 113, 69},       {"后保", 121, 583, 136, 50},
};
// Joined straight to the stem with nothing between: 前保 and 划痕 give 前保划痕. One more state here adds
// 16 names to the list, one for each distinct stem, and each of them needs a picture.
inline const char* const kBodyStates[] = {"", "划痕", "漆面", "钣金", "更换"};

// The interior: seats over the background "车总" (0, 236, 375, 181).
inline const Part kSeats[] = {
    {"前座", 173, 263, 81, 62},  {"前座", 173, 327, 81, 62},  {"左后座", 81, 263, 78, 44},
    {"中后座", 81, 307, 78, 41}, {"右后座", 81, 345, 78, 44},
};
// Joined with a full-width －, unlike the body states: 前座 and 破损 give 前座－破损. An ASCII hyphen would
// make a different name.
inline const char* const kSeatStates[] = {"原厂", "破损", "污渍", "更换"};

// One picture as allShown() reports it. The name is an owned QString and not a pointer into a
// table, since the joined names stand in none of the tables.
struct Entry
{
    QString name;
    QSizeF size;
};

// Every picture with its size: the table, then each body part and seat in all its states.
inline QList<Entry> allShown()
{
    QList<Entry> entries;
    // These names are not put into seen, so a name entered twice in kShown would come out twice.
    for (const auto& shown : kShown)
        entries.append({QString::fromUtf8(shown.name), {shown.width, shown.height}});
    // Keeps stems, not full names, and serves both loops below. 左侧挡泥板 and 前座 have two rows each;
    // without the set the loops would add 85 and 20 entries, some of them repeats, instead of 80
    // and 16.
    QSet<QString> seen;
    for (const auto& part : kBody) {
        // The first row of a stem decides the size, and a later row with another size would be
        // passed over silently. Both rows of 左侧挡泥板 are 12 by 150, so nothing is lost.
        if (seen.contains(QString::fromUtf8(part.base)))
            continue;
        seen.insert(QString::fromUtf8(part.base));
        // The states of a part share its frame size and stay together in the list: 前保划痕 is
        // followed by 前保漆面, both 136 by 33.
        for (const char* state : kBodyStates)
            entries.append({QString::fromUtf8(part.base) + QString::fromUtf8(state), {part.width, part.height}});
    }
    // The set still holds the body stems here, so a seat named like a body part would be skipped
    // in all its states. Stems must therefore differ between kBody and kSeats, as they do now.
    for (const auto& seat : kSeats) {
        if (seen.contains(QString::fromUtf8(seat.base)))
            continue;
        seen.insert(QString::fromUtf8(seat.base));
        // A loop apart from the body's because both the separator and the states differ. 左后座 gives
        // four entries of 78 by 44, from 左后座－原厂 to 左后座－更换.
        for (const char* state : kSeatStates)
            entries.append({QString::fromUtf8(seat.base) + QStringLiteral("－") + QString::fromUtf8(state),
                            {seat.width, seat.height}});
    }
    // Built afresh on each call and returned by value, so a caller can sort or change its list
    // without touching the tables. The last entry is 右后座－更换.
    return entries;
}

} // namespace shownpictures
