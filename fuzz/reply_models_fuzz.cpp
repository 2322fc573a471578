// Feeds arbitrary bytes as a server reply to the builders that turn replies into models: every
// dictionary anywhere in the parsed reply goes through each of them. Aborts when a model breaks
// what its screens rely on.
#include "account/MCLoginModel.h"
#include "buy/MMBuyCarRecommend.h"
#include "home/MCMarketTableViewCell.h"
#include "home/MCMarketViewModel.h"
#include "home/MMIndexMessage.h"
#include "home/MMMarketListModel.h"
#include "net/ReplyJudgement.h"
#include "pickers/MCSelectBrandModel.h"
#include "pickers/MCSelectCarModel.h"
#include "pickers/MCSelectSeriesModel.h"
#include "pickers/Province.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void buildModels(const QVariantMap& dic)
{
    // Four entries whatever the dictionary holds, even when it is empty.
    require(MMIndexMessage(dic).imageArray().size() == 4);

    const MCLoginModel login(dic);
    require(login.state >= 0 && login.state <= 4);

    const MMMarketListModel row(dic);
    const QVariant cartype = dic.value(QStringLiteral("cartype"));
    // True exactly when cartype is a list; a missing key gives an invalid variant and so must give
    // false.
    require(row.nState() == (cartype.typeId() == QMetaType::QVariantList));
    // The result is dropped: the call only has to survive any cartype, as do the builders further
    // down whose models are thrown away.
    MCMarketTableViewCell::badgeImageName(row.cartype());

    const MCSelectSeriesModel series(dic);
    // Accepts 12.00 and -3.50, but not 5.5 or inf.
    static const QRegularExpression twoDecimals(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    // A missing price must still format as a number with two decimals; only an infinite or NaN
    // price is exempt.
    if (!series.price || std::isfinite(*series.price))
        require(twoDecimals.match(series.priceText()).hasMatch());

    MMBuyCarRecommend::initModelWithDic(dic);
    MCSelectCarModel{dic};
    MCSelectBrandModel{dic};
    Province{dic};

    MCMarketViewModel market;
    const QVariant datas = dic.value(QStringLiteral("datas"));
    // Every list element counts as a row, even one that is not a dictionary; a missing or
    // differently typed datas counts as none.
    const qsizetype rows = datas.typeId() == QMetaType::QVariantList ? datas.toList().size() : 0;
    market.marketSaveToArray(dic, false);
    require(market.marketArray().size() == rows);
    // Passing true must add to the rows already held: a reply with 3 rows gives 3 after the first
    // call and 6 after this one.
    market.marketSaveToArray(dic, true);
    require(market.marketArray().size() == 2 * rows);
}

void visit(const QVariant& value, int depth)
{
    // Bounds the recursion on deeply nested replies. The root is depth 0, so 33 levels are
    // visited.
    if (depth > 32)
        return;
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        buildModels(map);
        for (const QVariant& element : map)
            visit(element, depth + 1);
    } else if (value.typeId() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList())
            visit(element, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A reply that parses to neither a map nor a list builds no models and passes.
    visit(ReplyJudgement::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))), 0);
    return 0;
}
