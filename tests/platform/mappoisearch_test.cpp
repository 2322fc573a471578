/*
 * Checks the place search in both ways it can be asked: the static search, which returns a result
 * and fills an error code at once, and the city search of an object, whose answers reach its
 * delegate only when events are processed. The expected totals count the places the search knows,
 * so adding a place that matches one of these keywords changes them. Recorder keeps the answers in
 * the order they arrive, and cities reduces a result to the names the tests compare.
 */
#include "platform/MapPoiSearch.h"
#include "support/TestDriver.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::MapCitySearchOption;
using platform::MapPoiResult;
using platform::MapPoiSearch;
using platform::MapSearchErrorCode;

struct Answer
{
    MapPoiResult result;
    MapSearchErrorCode errorCode = MapSearchErrorCode::NoError;
};

class Recorder : public platform::MapPoiSearchDelegate
{
public:
    void onGetPoiResult(MapPoiSearch*, const MapPoiResult& result, MapSearchErrorCode errorCode) override
    {
        // The result comes by reference, so a copy is kept that can still be read once the
        // callback has returned.
        answers.append({result, errorCode});
    }
    QList<Answer> answers;
};

// Gives one entry for each place, in result order and with repeats kept, so comparing the list
// also checks how many places were found.
QStringList cities(const MapPoiResult& result)
{
    QStringList found;
    for (const platform::MapPoiInfo& place : result.poiInfoList)
        found << place.city;
    return found;
}

TEST(MapPoiSearchTest, AKeywordSearchFindsThePlacesOfTheCityPageByPage)
{
    const struct
    {
        const char* name;
        // Filled in the order page index, page size, city, keyword. {1, 2, 西安, 二手车} asks for the
        // second page of two, which holds the one place left of three.
        MapCitySearchOption option;
        MapSearchErrorCode errorCode;
        // Counts the finds over all pages, so it stays 3 past the last page although that page is
        // empty and reports ResultNotFound. A refused option gives 0.
        int total;
        int onPage;
    } cases[] = {
        {"西安 by its short name",
         {0, 10, QStringLiteral("西安"), QStringLiteral("二手车")},
         MapSearchErrorCode::NoError,
         3,
         3},
        {"西安 as the geocoder names it",
         {0, 10, QStringLiteral("西安市"), QStringLiteral("二手车")},
         MapSearchErrorCode::NoError,
         3,
         3},
        {"西安 with its province",
         {0, 10, QStringLiteral("陕西 西安"), QStringLiteral("二手车")},
         MapSearchErrorCode::NoError,
         3,
         3},
        {"a page smaller than the finds",
         {0, 2, QStringLiteral("西安"), QStringLiteral("二手车")},
         MapSearchErrorCode::NoError,
         3,
         2},
        {"the second page",
         {1, 2, QStringLiteral("西安"), QStringLiteral("二手车")},
         MapSearchErrorCode::NoError,
         3,
         1},
        {"past the last page",
         {2, 2, QStringLiteral("西安"), QStringLiteral("二手车")},
         MapSearchErrorCode::ResultNotFound,
         3,
         0},
        {"a keyword of the places",
         {0, 10, QStringLiteral("西安"), QStringLiteral("汽车")},
         MapSearchErrorCode::NoError,
         4,
         4},
        {"a city without such places",
         {0, 10, QStringLiteral("兰州"), QStringLiteral("二手车")},
         MapSearchErrorCode::ResultNotFound,
         0,
         0},
        {"an unknown keyword",
         {0, 10, QStringLiteral("西安"), QStringLiteral("游乐场")},
         MapSearchErrorCode::ResultNotFound,
         0,
         0},
        {"no keyword", {0, 10, QStringLiteral("西安"), QString()}, MapSearchErrorCode::InvalidParameter, 0, 0},
        {"no room on a page",
         {0, 0, QStringLiteral("西安"), QStringLiteral("二手车")},
         MapSearchErrorCode::InvalidParameter,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapSearchErrorCode errorCode = MapSearchErrorCode::NoError;
        const MapPoiResult result = MapPoiSearch::search(c.option, &errorCode);
        EXPECT_EQ(errorCode, c.errorCode);
        EXPECT_EQ(result.totalPoiNum, c.total);
        EXPECT_EQ(result.currPoiNum, c.onPage);
        EXPECT_EQ(result.poiInfoList.size(), c.onPage);
        // The page asked for comes back unchanged, even with an empty or refused answer.
        EXPECT_EQ(result.pageIndex, c.option.pageIndex);
        // However the option spells the city, with 市 or with its province, the places carry the
        // short name.
        for (const QString& city : cities(result))
            EXPECT_EQ(city, QStringLiteral("西安"));
    }
}

TEST(MapPoiSearchTest, WithoutACityTheWholeCountryIsSearched)
{
    // Starts as an error, so the NoError expected below must have been written by the search.
    MapSearchErrorCode errorCode = MapSearchErrorCode::InvalidParameter;
    // Fifty places on a page leave room for the finds of many cities; the checks below see this
    // one page only.
    const MapPoiResult result = MapPoiSearch::search({0, 50, QString(), QStringLiteral("二手车")}, &errorCode);
    EXPECT_EQ(errorCode, MapSearchErrorCode::NoError);
    const QStringList found = cities(result);
    for (const char* city : {"西安", "北京", "上海", "成都", "广州"})
        EXPECT_TRUE(found.contains(QString::fromUtf8(city))) << city;
    for (const platform::MapPoiInfo& place : result.poiInfoList) {
        EXPECT_FALSE(place.uid.isEmpty());
        EXPECT_FALSE(place.address.isEmpty());
        // Lower bounds that catch a position left at 0, 0 or given the wrong way round: 34 north,
        // 108 east swapped would have a longitude of 34, below 73.
        EXPECT_GT(place.pt.latitude, 15);
        EXPECT_GT(place.pt.longitude, 73);
    }
}

TEST(MapPoiSearchTest, AnswersLaterToTheDelegateOfThatTime)
{
    MapPoiSearch search;
    Recorder first;
    search.setDelegate(&first);
    EXPECT_TRUE(search.poiSearchInCity({0, 10, QStringLiteral("北京"), QStringLiteral("二手车")}));
    // A refused request returns false and is still answered later, after the request made before
    // it.
    EXPECT_FALSE(search.poiSearchInCity({0, 10, QStringLiteral("北京"), QString()}));
    EXPECT_TRUE(first.answers.isEmpty());
    TestDriver::processEvents();
    ASSERT_EQ(first.answers.size(), 2);
    EXPECT_EQ(first.answers.at(0).errorCode, MapSearchErrorCode::NoError);
    EXPECT_EQ(cities(first.answers.at(0).result), (QStringList{QStringLiteral("北京"), QStringLiteral("北京")}));
    EXPECT_EQ(first.answers.at(1).errorCode, MapSearchErrorCode::InvalidParameter);

    // Detached before the answer: dropped.
    search.poiSearchInCity({0, 10, QStringLiteral("北京"), QStringLiteral("二手车")});
    // The recorder is declared after the search and so is destroyed before it; clearing the
    // delegate also means the search does not end up holding one that is gone.
    search.setDelegate(nullptr);
    TestDriver::processEvents();
    EXPECT_EQ(first.answers.size(), 2);
}

} // namespace
