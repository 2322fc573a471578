/*
 * Checks the wallet's rules that need neither server nor screen: finding a bank from a card
 * number, reading and writing amounts, and naming an account. The bank lookup matches the number
 * against an ordered list of patterns loaded from a property list. The path of that list is shared
 * by the whole process, so a test that changes it must put it back. Amounts are whole numbers of
 * fen, with an empty optional for text that is no amount.
 */
#include "wallet/BankShareManager.h"
#include "wallet/DownSheetModel.h"
#include "wallet/WalletAmount.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(BankLookupTest, CardNumbersToBankAndTypeFromTheGeneratedList)
{
    struct Case
    {
        const char* number;
        const char* bank; // empty: no rule knows it
        const char* type;
    } cases[] = {
        {"6210960000000000000", "中国邮政储蓄银行", "储蓄卡"},
        {"6228120000000000", "中国邮政储蓄银行", "信用卡"},
        {"6222100000000000", "中国工商银行", "准贷记卡"},
        {"6200540000000000", "中国工商银行", "预付费卡"},
        {"621096000000000000", "", ""}, // one digit short of its rule
        {"62109600000000000000", "", ""}, // one digit too many: the whole number must match
        {"1234567890123456", "", ""},
        {"", "", ""},
    };
    const BankShareManager manager;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::optional<BankModel> found = manager.getBankInfo(QString::fromLatin1(c.number));
        // An unknown number gives no result at all, not a BankModel with empty names.
        if (!*c.bank) {
            EXPECT_FALSE(found.has_value());
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->bankName, QString::fromUtf8(c.bank));
        EXPECT_EQ(found->bankTypeName, QString::fromUtf8(c.type));
    }
}

// The 16 digits 6200000000000000 match both the second and the third rule, and the earlier one
// must win. 6100000000000000 fits the third only. The first rule has an invalid pattern and must
// be passed over without stopping the search.
TEST(BankLookupTest, FirstMatchingRuleWinsAndBrokenRulesMatchNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bank.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
<dict><key>bankName</key><string>坏规则银行</string><key>bankType</key><string>DC</string><key>regex</key><string>^(62[</string></dict>
<dict><key>bankName</key><string>第一银行</string><key>bankType</key><string>XX</string><key>regex</key><string>^62\d{14}$</string></dict>
<dict><key>bankName</key><string>第二银行</string><key>bankType</key><string>CC</string><key>regex</key><string>^6\d{15}$</string></dict>
</array></plist>)");
    file.close();
    // Kept for the end of the test, since the path outlives it and later lookups would read the
    // temporary list.
    const QString before = BankShareManager::resourcePath();
    BankShareManager::setResourcePathForTesting(path);
    const BankShareManager manager;
    const std::optional<BankModel> both = manager.getBankInfo(QStringLiteral("6200000000000000"));
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->bankName, QStringLiteral("第一银行"));
    EXPECT_EQ(both->bankTypeName, QString()); // a code outside the table has no words
    EXPECT_EQ(manager.getBankInfo(QStringLiteral("6100000000000000"))->bankName, QStringLiteral("第二银行"));

    // A list that cannot be read leaves a manager that finds nothing, even for a number the real
    // list knows.
    BankShareManager::setResourcePathForTesting(dir.filePath(QStringLiteral("missing.plist")));
    EXPECT_FALSE(BankShareManager().getBankInfo(QStringLiteral("6210960000000000000")).has_value());
    BankShareManager::setResourcePathForTesting(before);
    BankShareManager().realocalPlist();
}

// A single decimal counts as tens of fen, so "50.5" is 5050. Zero is an amount and differs from
// the empty optional. "9999.99" is the largest accepted value here, "10000" is refused, and blanks
// around the number or zeros before it do no harm.
TEST(WalletAmountTest, AmountsAreDecimalsOfAtMostTwoPlacesHeldInFen)
{
    struct Case
    {
        const char* text;
        std::optional<qint64> fen;
    } cases[] = {
        {"5", 500},
        {"50.5", 5050},
        {"0.01", 1},
        {"9999.99", 999999},
        {" 12.30 ", 1230},
        {"0", 0},
        {"007", 700},
        {"-5", std::nullopt},
        {"5abc", std::nullopt},
        {"1.999", std::nullopt},
        {"10000", std::nullopt},
        {"1.", std::nullopt},
        {".5", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {"1 2", std::nullopt},
        {"+3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WalletAmount::fen(QString::fromLatin1(c.text)), c.fen);
    }
    // Writing gives two decimals even where the user typed one, so "50.5" comes back as "50.50".
    EXPECT_EQ(WalletAmount::text(5050), QStringLiteral("50.50"));
    EXPECT_EQ(WalletAmount::text(1), QStringLiteral("0.01"));
    // A float would make 0.1 + 0.2 differ from 0.3; fen do not.
    EXPECT_EQ(*WalletAmount::fen(QStringLiteral("0.1")) + *WalletAmount::fen(QStringLiteral("0.2")),
              *WalletAmount::fen(QStringLiteral("0.3")));
    EXPECT_EQ(WalletAmount::balanceFen(QStringLiteral("100.00")), 10000);
    // Where fen() reports text it cannot read, balanceFen() falls back to 0.
    EXPECT_EQ(WalletAmount::balanceFen(QString()), 0);
    EXPECT_EQ(WalletAmount::balanceFen(QStringLiteral("--")), 0);
    // Judges text that is still being typed, so it is looser than fen(): an empty field and
    // "1234." may stand for the moment, though neither would be accepted as a finished amount.
    for (const char* typing : {"", "12", "1234.", "1234.5", "0.05"})
        EXPECT_TRUE(WalletAmount::mayType(QString::fromLatin1(typing))) << typing;
    for (const char* typing : {"12345", "1.234", "1..2", "a", "-"})
        EXPECT_FALSE(WalletAmount::mayType(QString::fromLatin1(typing))) << typing;
}

// The account is the bank, the card type and the last four digits, or fewer if the number is
// shorter. If either the number or the type is empty, both are left out and the bank's name stands
// alone.
TEST(CardTextTest, ShortNumbersShowWhatThereIs)
{
    struct Case
    {
        const char* number;
        const char* type;
        const char* account;
    } cases[] = {
        {"6210960000000001234", "储蓄卡", "中国银行储蓄卡 (1234)"},
        {"12", "储蓄卡", "中国银行储蓄卡 (12)"},
        {"", "储蓄卡", "中国银行"},
        {"6210960000000001234", "", "中国银行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        const QVariantMap card = {{"bankName", QStringLiteral("中国银行")},
                                  {"cardNum", QString::fromLatin1(c.number)},
                                  {"cardType", QString::fromUtf8(c.type)},
                                  {"cardGUID", "g"}};
        EXPECT_EQ(DownSheetModel::heroWithDict(card).accountText(), QString::fromUtf8(c.account));
    }
}

} // namespace
