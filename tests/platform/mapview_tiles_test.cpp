#include "net/ServerConfig.h"
#include "platform/MapView.h"
#include "platform/UserDefaults.h"
#include "support/DevServerFixture.h"
#include "support/TestDriver.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using devserver::Endpoint;
using platform::MapView;
using platform::UserDefaults;

QByteArray png(const QColor& colour)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Tiles from a tile address in the settings, served here by the local upload server.
class MapTilesTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
        UserDefaults::setStoragePathForTesting(settings.filePath(QStringLiteral("defaults.ini")));
        host.resize(300, 200);
        host.show();
    }

    void TearDown() override
    {
        UserDefaults::standard().removeObjectForKey(QStringLiteral("map/tileUrlTemplate"));
        DevServerFixture::TearDown();
    }

    // At zoom 3 centred on (0°, 0°) a 300 × 200 map shows the corners of tiles 3 and 4 of both axes.
    MapView* centredMap()
    {
        auto* map = new MapView(&host);
        map->setGeometry(0, 0, 300, 200);
        map->setCenterCoordinateAndZoomLevel({0, 0}, 3);
        map->show();
        return map;
    }

    static QColor colourAt(MapView* map, QPoint point)
    {
        const QImage image = map->grab().toImage();
        return image.pixelColor(point * image.devicePixelRatio());
    }

    int tileRequests() { return server().receivedRequests(Endpoint::Upload).size(); }

    QTemporaryDir settings;
    QWidget host;
};

TEST_F(MapTilesTest, TilesNamedInTheSettingsAreLoadedOnceAndDrawnInTheirPlaces)
{
    const QColor colours[2][2] = {{Qt::red, Qt::green}, {Qt::blue, Qt::yellow}}; // [y - 3][x - 3]
    for (int y = 3; y <= 4; ++y) {
        for (int x = 3; x <= 4; ++x)
            server().putImage(QStringLiteral("tiles/3/%1/%2.png").arg(x).arg(y), png(colours[y - 3][x - 3]));
    }
    UserDefaults::standard().setObject(ServerConfig::imageBaseUrl() + QStringLiteral("tiles/{z}/{x}/{y}.png"),
                                       QStringLiteral("map/tileUrlTemplate"));

    MapView* map = centredMap();
    map->setShowsScale(false);
    const QPoint northWest(100, 60);
    const QPoint southEast(200, 140);
    // Tiles are decoded off the window's thread, each in its own time.
    const auto drawn = [&](QPoint at, const QColor& colour) {
        return TestDriver::waitUntil([&] { return colourAt(map, at) == colour; });
    };
    ASSERT_TRUE(drawn(southEast, Qt::yellow));
    EXPECT_TRUE(drawn(northWest, Qt::red));
    EXPECT_TRUE(drawn(QPoint(200, 60), Qt::green));
    EXPECT_TRUE(drawn(QPoint(100, 140), Qt::blue));
    EXPECT_EQ(tileRequests(), 4);

    // Another map of the same place draws them again without asking.
    MapView* again = centredMap();
    again->setShowsScale(false);
    ASSERT_TRUE(TestDriver::waitUntil([&] { return colourAt(again, northWest) == QColor(Qt::red); }));
    EXPECT_EQ(tileRequests(), 4);
}

TEST_F(MapTilesTest, WithoutATileAddressTheMapAsksForNothing)
{
    MapView* map = centredMap();
    TestDriver::processEvents();
    // (0°, 0°) lies off the base map's land, in its colour for places it has no data of.
    EXPECT_EQ(colourAt(map, QPoint(150, 100)), QColor(222, 228, 234));
    EXPECT_EQ(tileRequests(), 0);
}

} // namespace
