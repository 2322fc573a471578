/*
 * Looks up entries by key in two tables: reply codes to texts, and photo slot numbers to request
 * keys. The size of each table is pinned along with its entries, so an added or lost row fails
 * here even when no listed case names it.
 */
#include "net/MCNetMessageDictionary.h"

#include <gtest/gtest.h>

namespace {

struct Lookup
{
    const char* key;
    const char* text; // nullptr: not in the table
};

TEST(NetMessageDictionary, ReplyCodesGiveTheirTexts)
{
    const QVariantMap table = MCNetMessageDictionary::netMessageDictionary();
    EXPECT_EQ(table.size(), 43);
    const Lookup cases[] = {
        {"100000", "成功"},
        {"100004", "未登录"},
        {"103", "用户已存在"},
        {"", "推荐人不存在"},
        {"100602", "该用户未做过任何评估"},
        {"100603", "该用户未做过任何评估"},
        {"100712", "验证码错误"},
        {"100713", "验证码发送次数过多，请稍后再试"},
        {"100714", "验证码错误次数过多，请稍后再试"},
        {"100715", "登录密码错误次数过多，请稍后再试"},
        {"100716", "支付密码错误次数过多，已锁定，请稍后再试"},
        {"100717", "已设置过支付密码"},
        {"100718", "不能兑换自己创建的优惠码"},
        {"100", nullptr},
        {"999999", nullptr},
        {" 100004", nullptr},
    };
    // Lookup must be exact: "100" only begins listed codes and " 100004" only adds a space, so
    // neither may find a text.
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.key);
        const QVariant text = table.value(QString::fromUtf8(c.key));
        // An absent key gives an invalid QVariant, whose toString() would look like an empty text.
        if (c.text)
            EXPECT_EQ(text.toString(), QString::fromUtf8(c.text));
        else
            EXPECT_FALSE(text.isValid());
    }
}

TEST(NetMessageDictionary, PhotoSlotsGiveRequestKeys)
{
    const QVariantMap table = MCNetMessageDictionary::imageDictionary();
    const char* keys[] = {"left45", "center", "right45", "top", "driverLic", "lic1", "lic2", "lic3"};
    EXPECT_EQ(table.size(), 8);
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(table.value(QString::number(slot)).toString(), QString::fromLatin1(keys[slot])) << slot;
    EXPECT_FALSE(table.value(QStringLiteral("8")).isValid());
}

} // namespace
