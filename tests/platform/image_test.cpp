#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QtMath>

#include "platform/Image.h"

using platform::Image;

namespace {

// Every picture the screens name, at the size (points) they show it.
struct Shown
{
    const char* name;
    double width;
    double height;
    const char* where;
};

// clang-format off
const Shown kShown[] = {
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
    // Appraisal
    {"预估售价", 99.67, 54.46, "report condition price bubble"},
    // Wallet
    {"积分", 22.5, 22.5, "wallet row icon"}, {"优惠券", 22.5, 22.5, "wallet row icon"},
    {"余额", 22.5, 22.5, "wallet row icon"}, {"银行卡", 22.5, 22.5, "wallet row icon"},
    {"支付管理", 22.5, 22.5, "wallet row icon"}, {"重要图标", 15.5, 15.5, "wallet notes strip mark"},
    {"优惠券背景", 320, 123, "usable coupon ticket"}, {"过期优惠券背景", 320, 123, "expired coupon ticket"},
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
    const char* base;
    double x, y, width, height;
};
const Part kBody[] = {
    {"前保", 117, 214, 136, 33},         {"左前叶子板", 40, 254, 76, 113},  {"前机盖", 119, 250, 132, 118},
    {"右前叶子板", 255, 253, 77, 115},   {"左侧挡泥板", 35, 341, 12, 150},  {"左前门", 50, 349, 78, 94},
    {"下挡风", 104, 372, 45, 142},       {"车顶", 142, 391, 90, 116},       {"上挡风", 223, 372, 44, 142},
    {"右前门", 243, 349, 78, 94},        {"左侧挡泥板", 324, 341, 12, 150}, {"左后门", 50, 445, 57, 68},
    {"右后门", 264, 445, 57, 68},        {"左后叶子板", 46, 489, 82, 104},  {"右后叶子板", 243, 489, 82, 104},
    {"后盖", 131, 538, 113, 69},         {"后保", 121, 583, 136, 50},
};
const char* const kBodyStates[] = {"", "划痕", "漆面", "钣金", "更换"};

// The interior: seats over the background "车总" (0, 236, 375, 181).
const Part kSeats[] = {
    {"前座", 173, 263, 81, 62},   {"前座", 173, 327, 81, 62},   {"左后座", 81, 263, 78, 44},
    {"中后座", 81, 307, 78, 41}, {"右后座", 81, 345, 78, 44},
};
const char* const kSeatStates[] = {"原厂", "破损", "污渍", "更换"};

struct Entry
{
    QString name;
    QSizeF size;
};

QList<Entry> allShown()
{
    QList<Entry> entries;
    for (const auto& shown : kShown)
        entries.append({QString::fromUtf8(shown.name), {shown.width, shown.height}});
    QSet<QString> seen;
    for (const auto& part : kBody) {
        if (seen.contains(QString::fromUtf8(part.base)))
            continue;
        seen.insert(QString::fromUtf8(part.base));
        for (const char* state : kBodyStates)
            entries.append({QString::fromUtf8(part.base) + QString::fromUtf8(state), {part.width, part.height}});
    }
    for (const auto& seat : kSeats) {
        if (seen.contains(QString::fromUtf8(seat.base)))
            continue;
        seen.insert(QString::fromUtf8(seat.base));
        for (const char* state : kSeatStates)
            entries.append({QString::fromUtf8(seat.base) + QStringLiteral("－") + QString::fromUtf8(state),
                            {seat.width, seat.height}});
    }
    return entries;
}

bool hasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

QStringList g_messages;
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { g_messages.append(message); }

class Messages
{
public:
    Messages()
    {
        g_messages.clear();
        previous_ = qInstallMessageHandler(collect);
    }
    ~Messages() { qInstallMessageHandler(previous_); }
    QStringList taken() const { return g_messages; }

private:
    QtMessageHandler previous_;
};

class ImageTest : public ::testing::Test
{
protected:
    void SetUp() override { Image::setDevicePixelRatio(2); }
    void TearDown() override { Image::setDevicePixelRatio(0); }
};

} // namespace

TEST_F(ImageTest, EveryPictureTheScreensNameIsDrawnAtItsSize)
{
    const Messages messages;
    QStringList faults;
    for (const Entry& entry : allShown()) {
        if (!Image::exists(entry.name)) {
            faults << entry.name + QStringLiteral(": missing");
            continue;
        }
        const QPixmap pixmap = Image::named(entry.name, entry.size);
        const QSize expected(qCeil(entry.size.width() * 2 - 1e-6), qCeil(entry.size.height() * 2 - 1e-6));
        if (pixmap.isNull())
            faults << entry.name + QStringLiteral(": not drawn");
        else if (pixmap.size() != expected)
            faults << entry.name + QStringLiteral(": drawn %1x%2").arg(pixmap.width()).arg(pixmap.height());
        else if (!hasInk(pixmap.toImage()))
            faults << entry.name + QStringLiteral(": blank");
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The SVG reader complains about anything it cannot draw; such a picture would look wrong.
    EXPECT_TRUE(messages.taken().isEmpty()) << messages.taken().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ImageTest, ShipsNoPictureThatNoScreenNames)
{
    QSet<QString> named;
    for (const Entry& entry : allShown())
        named.insert(entry.name);
    QStringList strays;
    QDirIterator files(QStringLiteral(":/images"), QDir::Files);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (!named.contains(file.completeBaseName()))
            strays << file.fileName();
    }
    EXPECT_TRUE(strays.isEmpty()) << strays.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ImageTest, LooksUpByNameWithOrWithoutFileSuffix)
{
    struct Case
    {
        QString name;
        bool found;
    };
    const Case cases[] = {
        {QStringLiteral("联网失败.png"), true}, {QStringLiteral("联网失败"), true},
        {QStringLiteral("success.png"), true},  {QStringLiteral("error.PNG"), true},
        {QStringLiteral("返回.jpg"), true},     {QStringLiteral("返回.svg"), false},
        {QStringLiteral("没有这张图"), false},  {QStringLiteral(""), false},
        {QStringLiteral(".png"), false},
    };
    for (const Case& c : cases) {
        const Messages quiet;
        EXPECT_EQ(Image::exists(c.name), c.found) << c.name.toStdString();
        EXPECT_EQ(!Image::named(c.name, {20, 20}).isNull(), c.found) << c.name.toStdString();
        EXPECT_EQ(!Image::icon(c.name).isNull(), c.found) << c.name.toStdString();
    }
}

TEST_F(ImageTest, DrawsAtTheAskedSizeTimesThePixelRatio)
{
    struct Case
    {
        QSizeF asked;
        qreal ratio;
        QSize pixels;
        QSizeF points;
    };
    // "我要买车" is 87.5 × 71.5 points by nature.
    const Case cases[] = {
        {{}, 2, {175, 143}, {87.5, 71.5}},
        {{}, 3, {263, 215}, {87.6667, 71.6667}},
        {{175, 143}, 1, {175, 143}, {175, 143}},
        {{175, 0}, 2, {350, 286}, {175, 143}},
        {{0, 35.75}, 2, {88, 72}, {44, 36}},
        {{10, 30}, 2, {20, 60}, {10, 30}},
    };
    for (const Case& c : cases) {
        Image::setDevicePixelRatio(c.ratio);
        const QPixmap pixmap = Image::named(QStringLiteral("我要买车"), c.asked);
        EXPECT_EQ(pixmap.size(), c.pixels) << c.asked.width() << "x" << c.asked.height() << "@" << c.ratio;
        EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
        EXPECT_NEAR(pixmap.deviceIndependentSize().width(), c.points.width(), 0.01);
        EXPECT_NEAR(pixmap.deviceIndependentSize().height(), c.points.height(), 0.01);
    }
}

TEST_F(ImageTest, FollowsTheScreenUnlessARatioIsSet)
{
    Image::setDevicePixelRatio(0);
    EXPECT_EQ(Image::devicePixelRatio(), QGuiApplication::primaryScreen()->devicePixelRatio());
    Image::setDevicePixelRatio(3);
    EXPECT_EQ(Image::devicePixelRatio(), 3);
    Image::setDevicePixelRatio(-1);
    EXPECT_EQ(Image::devicePixelRatio(), QGuiApplication::primaryScreen()->devicePixelRatio());
}

TEST_F(ImageTest, KeepsEachDrawingForTheNextAsk)
{
    const QPixmap first = Image::named(QStringLiteral("返回"), {44, 44});
    EXPECT_EQ(Image::named(QStringLiteral("返回.png"), {44, 44}).cacheKey(), first.cacheKey());
    EXPECT_NE(Image::named(QStringLiteral("返回"), {22, 22}).cacheKey(), first.cacheKey());
    Image::setDevicePixelRatio(3);
    EXPECT_NE(Image::named(QStringLiteral("返回"), {44, 44}).cacheKey(), first.cacheKey());
}

TEST_F(ImageTest, NamesAMissingPictureOnceAndAnEmptyNameNever)
{
    const Messages messages;
    Image::named(QStringLiteral("不存在的图.png"));
    Image::named(QStringLiteral("不存在的图"), {10, 10});
    Image::exists(QStringLiteral("不存在的图"));
    Image::named(QString());
    ASSERT_EQ(messages.taken().size(), 1);
    EXPECT_TRUE(messages.taken().first().contains(QStringLiteral("不存在的图")));
}

// SCREENSHOTS=1 saves every picture with its name, and the report's body and interior assembled,
// to screenshots/images.png, for a look by eye.
TEST_F(ImageTest, ContactSheet)
{
    if (qEnvironmentVariableIsEmpty("SCREENSHOTS"))
        GTEST_SKIP() << "set SCREENSHOTS=1 to save the contact sheet";
    Image::setDevicePixelRatio(1);

    const QList<Entry> entries = allShown();
    const int columns = 10, cellWidth = 124, cellHeight = 118, boxWidth = 112, boxHeight = 80;
    const int rows = (int(entries.size()) + columns - 1) / columns;
    const int assembled = 700;
    QImage sheet(qMax(columns * cellWidth, 1600), rows * cellHeight + assembled, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(10);
    painter.setFont(font);

    for (int i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const QRect cell((i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth, cellHeight);
        const QRect box(cell.x() + 6, cell.y() + 6, boxWidth, boxHeight);
        // Left half light, right half dark, so white and grey pictures both show.
        painter.fillRect(box.adjusted(0, 0, -boxWidth / 2, 0), QColor(238, 239, 244));
        painter.fillRect(box.adjusted(boxWidth / 2, 0, 0, 0), QColor(60, 72, 84));
        const qreal scale = qMin(4.0, qMin(boxWidth / entry.size.width(), boxHeight / entry.size.height()));
        const QSizeF shown = entry.size * scale;
        const QPixmap pixmap = Image::named(entry.name, shown);
        painter.drawPixmap(QPointF(box.x() + (boxWidth - shown.width()) / 2, box.y() + (boxHeight - shown.height()) / 2),
                           pixmap);
        painter.setPen(Qt::black);
        painter.drawText(QRect(cell.x(), box.bottom() + 2, cellWidth, 14), Qt::AlignCenter, entry.name);
        painter.setPen(Qt::gray);
        painter.drawText(QRect(cell.x(), box.bottom() + 15, cellWidth, 14), Qt::AlignCenter,
                         QStringLiteral("%1 × %2").arg(entry.size.width()).arg(entry.size.height()));
    }

    // The report rows as a 4.7-inch screen shows them: all parts intact, then every state in turn.
    const int top = rows * cellHeight;
    for (int panel = 0; panel < 3; ++panel) {
        const QPoint origin(panel * 400, top - 200);
        painter.fillRect(QRect(origin + QPoint(0, 200), QSize(375, 480)), QColor(247, 247, 248));
        for (int n = 0; n < int(std::size(kBody)); ++n) {
            const Part& part = kBody[n];
            const QString state = panel == 0 ? QString() : QString::fromUtf8(kBodyStates[(n + panel) % 5]);
            painter.drawPixmap(QPointF(origin.x() + part.x, origin.y() + part.y),
                               Image::named(QString::fromUtf8(part.base) + state, {part.width, part.height}));
        }
    }
    const QPoint inside(1200, top - 236 + 220);
    painter.drawPixmap(QPointF(inside.x(), inside.y() + 236), Image::named(QStringLiteral("车总"), {375, 181}));
    for (int n = 0; n < int(std::size(kSeats)); ++n) {
        const Part& seat = kSeats[n];
        const QString name = QString::fromUtf8(seat.base) + QStringLiteral("－") + QString::fromUtf8(kSeatStates[n % 4]);
        painter.drawPixmap(QPointF(inside.x() + seat.x, inside.y() + seat.y), Image::named(name, {seat.width, seat.height}));
    }
    painter.end();

    QDir().mkpath(QStringLiteral("screenshots"));
    ASSERT_TRUE(sheet.save(QStringLiteral("screenshots/images.png")));
}
