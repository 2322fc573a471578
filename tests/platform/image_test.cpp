#include "images/ShownPictures.h"
#include "platform/Image.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>
#include <QStringList>
#include <QtMath>
#include <gtest/gtest.h>

using platform::Image;
using shownpictures::allShown;
using shownpictures::Entry;

namespace {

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
void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages.append(message);
}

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
        {{}, 2, {175, 143}, {87.5, 71.5}},       {{}, 3, {263, 215}, {87.6667, 71.6667}},
        {{175, 143}, 1, {175, 143}, {175, 143}}, {{175, 0}, 2, {350, 286}, {175, 143}},
        {{0, 35.75}, 2, {88, 72}, {44, 36}},     {{10, 30}, 2, {20, 60}, {10, 30}},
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
