/*
 * Talks to the local server directly as the signed-in user, so a test can prepare a wallet or read
 * back what the server holds without going through a screen. The other helpers all go through
 * post(), which waits for the reply and hands back its JSON as a map. They rely on SetUp() having
 * signed in.
 */
#pragma once

#include "WalletFixture.h"
#include "common/WNTips.h"

#include <QUrlQuery>

// A signed-in user whose wallet the test fills over the wire: cards, a pay password.
class Wallet2Fixture : public WalletFixture
{
protected:
    static constexpr const char* kPayPassword = "135790";
    static constexpr const char* kCard1 = "6210960000000001234"; // 中国邮政储蓄银行 储蓄卡
    static constexpr const char* kCard2 = "6228120000005678"; // 中国邮政储蓄银行 信用卡

    // One request of the signed-in user, its reply parsed.
    QVariantMap post(const char* service, const QList<QPair<QString, QString>>& fields)
    {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("service"), QString::fromLatin1(service));
        form.addQueryItem(QStringLiteral("userType"), QStringLiteral("0"));
        form.addQueryItem(QStringLiteral("checkCode"),
                          WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString());
        form.addQueryItem(QStringLiteral("clientGUID"),
                          WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString());
        for (const auto& [name, value] : fields)
            form.addQueryItem(name, value);
        const platform::HttpResponse reply = postFormAndWait(mainUrl(), form.toString(QUrl::FullyEncoded).toUtf8());
        // A body that is not a JSON object becomes an empty map, so the helpers then return empty
        // values instead of failing.
        return QJsonDocument::fromJson(reply.body).toVariant().toMap();
    }

    // Returns the new card's cardGUID, or an empty text when the reply has none, so a refusal goes
    // unreported here.
    QString addCard(const char* number, const QString& type = QStringLiteral("储蓄卡"))
    {
        return post("30711",
                    {{"cardNum", QString::fromLatin1(number)},
                     {"cardType", type},
                     {"cardHolder", QStringLiteral("张三")},
                     {"cardIssuingBank", QStringLiteral("西安分行")},
                     {"bankName", QStringLiteral("中国邮政储蓄银行")}})
            .value(QStringLiteral("cardGUID"))
            .toString();
    }

    void setPayPassword(const char* password = kPayPassword)
    {
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // runs on.
        ASSERT_EQ(post("30727", {{"password", QString::fromLatin1(password)}}).value("result").toString(),
                  QStringLiteral("100000"));
    }

    QString balance() { return post("30709", {}).value(QStringLiteral("currentCash")).toString(); }
    QVariantMap newestCashRecord()
    {
        // value(0) on an empty list gives an invalid variant, so having no record yields an empty
        // map.
        return post("30710", {{"cashType", "2"}, {"id", "0"}, {"count", "1"}})
            .value("cashRecord")
            .toList()
            .value(0)
            .toMap();
    }
    QVariantList cards() { return post("30712", {{"id", "0"}, {"count", "100"}}).value("cardList").toList(); }
};
