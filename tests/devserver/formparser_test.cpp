/*
 * Feeds literal bytes to the two parsers of FormParser, with no server involved. Both return an
 * optional, so a refused body can be told from one that parsed to nothing. The URL-encoded table
 * pairs a body with its expected map or with nullopt; the multipart test takes one good body apart
 * and then runs bodies that must be refused.
 */
#include "devserver/FormParser.h"

#include <gtest/gtest.h>

using devserver::FormParser;

TEST(FormParser, UrlEncodedBodies)
{
    const struct
    {
        QByteArray body;
        // nullopt means the body must be refused; an empty map means it is accepted with no
        // fields, as for the empty body.
        std::optional<QVariantMap> expected;
    } cases[] = {
        {"", QVariantMap{}},
        {"service=90001&user=13800000000", QVariantMap{{"service", "90001"}, {"user", "13800000000"}}},
        {"a=1+2&b=%2B%26%3D", QVariantMap{{"a", "1 2"}, {"b", "+&="}}},
        {"name=%E9%B8%A3%E9%AA%8B", QVariantMap{{"name", QStringLiteral("鸣骋")}}},
        {"empty=&x=1&", QVariantMap{{"empty", ""}, {"x", "1"}}},
        {"a=1&a=2", QVariantMap{{"a", "2"}}},
        {"novalue", std::nullopt},
        {"=nameless", std::nullopt},
        {"a=%zz", std::nullopt},
        {"a=%4", std::nullopt},
        {"a=%FF%FE", std::nullopt}, // not UTF-8
        {"{\"service\":\"90001\"}", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = FormParser::parseUrlEncoded(c.body);
        EXPECT_EQ(parsed.has_value(), c.expected.has_value()) << c.body.constData();
        // A mismatch was reported just above, so this guard keeps the comparison from
        // dereferencing an empty optional.
        if (parsed && c.expected) {
            EXPECT_EQ(*parsed, *c.expected) << c.body.constData();
        }
    }
}

TEST(FormParser, MultipartBodies)
{
    // The second part holds the traps: a lower-case header name, a semicolon inside a quoted file
    // name, and data with a line that starts like the delimiter but runs on.
    const QByteArray body = "preamble\r\n"
                            "--XyZ\r\n"
                            "Content-Disposition: form-data; name=\"field\"\r\n\r\n"
                            "value\r\n"
                            "--XyZ\r\n"
                            "content-disposition: form-data; name=\"fileToUpload\"; filename=\"a;b.png\"\r\n"
                            "Content-Type: image/png\r\n\r\n"
                            "\r\n--XyZnot-the-end\r\nbytes\r\n"
                            "--XyZ--\r\n";
    const auto parts = FormParser::parseMultipart(body, "multipart/form-data; boundary=\"XyZ\"");
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->size(), 2);
    EXPECT_EQ((*parts)[0].name, QStringLiteral("field"));
    EXPECT_TRUE((*parts)[0].fileName.isEmpty());
    EXPECT_EQ((*parts)[0].data, "value");
    EXPECT_EQ((*parts)[1].name, QStringLiteral("fileToUpload"));
    EXPECT_EQ((*parts)[1].fileName, QStringLiteral("a;b.png"));
    EXPECT_EQ((*parts)[1].contentType, QStringLiteral("image/png"));
    // The line break before the closing delimiter belongs to the delimiter, while the one that
    // opens the data is kept.
    EXPECT_EQ((*parts)[1].data, "\r\n--XyZnot-the-end\r\nbytes");

    const struct
    {
        const char* why;
        QByteArray body;
        QByteArray contentType;
    } broken[] = {
        {"no boundary", body, "multipart/form-data"},
        {"not multipart", body, "application/x-www-form-urlencoded; boundary=XyZ"},
        {"boundary absent", "just text", "multipart/form-data; boundary=XyZ"},
        {"unterminated", "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nvalue",
         "multipart/form-data; boundary=XyZ"},
        {"part without name", "--XyZ\r\nContent-Type: text/plain\r\n\r\nv\r\n--XyZ--\r\n",
         "multipart/form-data; boundary=XyZ"},
    };
    for (const auto& c : broken)
        EXPECT_FALSE(FormParser::parseMultipart(c.body, c.contentType).has_value()) << c.why;
}
