#include "platform/CoordinateConverter.h"
#include "platform/Location.h"

#include <gtest/gtest.h>

namespace {

using platform::CoordinateConverter;
using platform::LocationCoordinate2D;

double metresBetween(const LocationCoordinate2D& a, const LocationCoordinate2D& b)
{
    return platform::Location{a.latitude, a.longitude, {}}.distanceFromLocation({b.latitude, b.longitude, {}});
}

// Places across the country, from the far north-east to the far south-west.
const LocationCoordinate2D kPlaces[] = {
    {34.2664, 108.9607}, // 西安
    {39.9175, 116.4188}, // 北京
    {31.2304, 121.4737}, // 上海
    {22.5431, 114.0579}, // 深圳
    {45.8038, 126.5350}, // 哈尔滨
    {43.8256, 87.6168}, // 乌鲁木齐
    {29.6500, 91.1000}, // 拉萨
    {18.2528, 109.5119}, // 三亚
};

TEST(CoordinateConverterTest, TheOffsetsHaveTheKnownSizeAndDirection)
{
    for (const LocationCoordinate2D& wgs : kPlaces) {
        SCOPED_TRACE(testing::Message() << wgs.latitude << "," << wgs.longitude);
        const LocationCoordinate2D gcj = CoordinateConverter::wgs84ToGcj02(wgs);
        // The national datum moves points by a few hundred metres, east and north in the east.
        EXPECT_GT(metresBetween(wgs, gcj), 50);
        EXPECT_LT(metresBetween(wgs, gcj), 900);
        // The map kit's datum adds roughly 0.0065° east and 0.006° north on top.
        const LocationCoordinate2D bd = CoordinateConverter::gcj02ToBd09(gcj);
        EXPECT_NEAR(bd.longitude - gcj.longitude, 0.0065, 0.0012);
        EXPECT_NEAR(bd.latitude - gcj.latitude, 0.006, 0.0012);
        EXPECT_EQ(CoordinateConverter::toMapKit(wgs, CoordinateConverter::CoordinateType::Wgs84),
                  CoordinateConverter::wgs84ToBd09(wgs));
        EXPECT_EQ(CoordinateConverter::toMapKit(gcj, CoordinateConverter::CoordinateType::Gcj02), bd);
        EXPECT_EQ(CoordinateConverter::toMapKit(bd, CoordinateConverter::CoordinateType::Bd09), bd);
    }
}

TEST(CoordinateConverterTest, EveryConversionComesBackToWhereItStarted)
{
    for (const LocationCoordinate2D& wgs : kPlaces) {
        SCOPED_TRACE(testing::Message() << wgs.latitude << "," << wgs.longitude);
        const LocationCoordinate2D gcj = CoordinateConverter::wgs84ToGcj02(wgs);
        EXPECT_LT(metresBetween(CoordinateConverter::gcj02ToWgs84(gcj), wgs), 0.01);
        EXPECT_LT(metresBetween(CoordinateConverter::bd09ToGcj02(CoordinateConverter::gcj02ToBd09(gcj)), gcj), 0.01);
        EXPECT_LT(metresBetween(CoordinateConverter::bd09ToWgs84(CoordinateConverter::wgs84ToBd09(wgs)), wgs), 0.01);
    }
}

TEST(CoordinateConverterTest, PlacesAbroadAreNotOffsetByTheNationalDatum)
{
    const LocationCoordinate2D abroad[] = {
        {48.8566, 2.3522}, {35.6762, 139.6503}, {-33.8688, 151.2093}, {55.7558, 37.6173}, {40.7128, -74.0060}};
    for (const LocationCoordinate2D& place : abroad) {
        SCOPED_TRACE(testing::Message() << place.latitude << "," << place.longitude);
        EXPECT_TRUE(CoordinateConverter::outOfChina(place));
        EXPECT_EQ(CoordinateConverter::wgs84ToGcj02(place), place);
        EXPECT_EQ(CoordinateConverter::gcj02ToWgs84(place), place);
    }
    EXPECT_FALSE(CoordinateConverter::outOfChina(kPlaces[0]));
}

} // namespace
