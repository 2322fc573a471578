/*
 * Pins down the two text forms exchanged with the forum, percent-encoded text and the bracketed
 * picture list, without a server. Encoding and decoding are checked as inverses of each other,
 * then decoding is fed malformed input, which must give no value at all instead of a damaged text.
 */
#include "common/StringEncode.h"
#include "community/ForumProtocol.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(StringEncodeTest, EncodesAndDecodesAsTheForumDoes)
{
    const struct
    {
        const char* name;
        QString plain;
        QString encoded;
    } cases[] = {
        {"unreserved", QStringLiteral("Az09-._~"), QStringLiteral("Az09-._~")},
        {"space", QStringLiteral("a b"), QStringLiteral("a%20b")},
        {"slash", QStringLiteral("/"), QStringLiteral("%2F")},
        {"percent", QStringLiteral("%"), QStringLiteral("%25")},
        {"plus", QStringLiteral("+"), QStringLiteral("%2B")},
        {"equals", QStringLiteral("="), QStringLiteral("%3D")},
        {"che", QStringLiteral("车"), QStringLiteral("%E8%BD%A6")},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringEncode::encodeString(c.plain), c.encoded);
        // The result is an optional, so empty text, which decodes to an empty string, stays apart
        // from a failure.
        EXPECT_EQ(StringEncode::decodeString(c.encoded), std::optional<QString>(c.plain));
    }
}

TEST(StringEncodeTest, DecodingKeepsPlusAndRefusesBadInput)
{
    // A plus sign is not read as a blank, unlike in form data. %E8%BD is refused because it holds
    // only two of the three bytes of 车, %E8%BD%A6.
    const struct
    {
        const char* name;
        QString input;
        std::optional<QString> decoded;
    } cases[] = {
        {"plus stays", QStringLiteral("a+b"), QStringLiteral("a+b")},
        {"lower-case hex", QStringLiteral("%e8%bd%a6"), QStringLiteral("车")},
        {"lone percent at the end", QStringLiteral("abc%"), std::nullopt},
        {"percent and one digit", QStringLiteral("abc%4"), std::nullopt},
        {"bad escape", QStringLiteral("%zz"), std::nullopt},
        {"invalid UTF-8", QStringLiteral("%E8%BD"), std::nullopt},
        {"plain text passes", QStringLiteral("车友"), QStringLiteral("车友")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringEncode::decodeString(c.input), c.decoded);
    }
    // This form cannot report a failure: bad input looks the same as empty text.
    EXPECT_EQ(StringEncode::decodedOrEmpty(QStringLiteral("%zz")), QString());
}

TEST(ForumProtocolTest, PictureListTextAndItsReading)
{
    EXPECT_EQ(ForumProtocol::pictureList({}), QStringLiteral("[]"));
    EXPECT_EQ(ForumProtocol::pictureList({QStringLiteral("ok:a.png")}), QStringLiteral("[ok:a.png]"));
    EXPECT_EQ(ForumProtocol::pictureList({QStringLiteral("ok:a.png"), QStringLiteral("ok:b/c.png")}),
              QStringLiteral("[ok:a.png,ok:b/c.png]"));
    EXPECT_TRUE(ForumProtocol::readPictureList(QStringLiteral("[]")).isEmpty());
    EXPECT_TRUE(ForumProtocol::readPictureList(QString()).isEmpty());
    // Reading drops the ok: in front of each path, so it does not give back the strings that went
    // into the list.
    EXPECT_EQ(ForumProtocol::readPictureList(QStringLiteral("[ok:a.png,ok:b/c.png]")),
              (QStringList{QStringLiteral("a.png"), QStringLiteral("b/c.png")}));
}

} // namespace
