/*
 * Feeds small XML property lists to the reader and checks the Qt values that come out. Array and
 * dictionary elements become QVariant lists and maps, malformed text becomes an invalid QVariant,
 * and the two file readers answer a missing or mismatched file with an empty container. A shared
 * helper adds the XML prologue and the root element, so that the test tables hold bodies only.
 */
#include "platform/PropertyList.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray plist(const char* body)
{
    // The raw string starts with the XML declaration on the same line because XML allows nothing,
    // not even a line break, before it.
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">)")
        + body + "</plist>";
}

TEST(PropertyList, ReadsEveryKindOfValueNestedAsWritten)
{
    const QVariant root = platform::PropertyList::read(plist(R"(
<array>
  <dict>
    <key>name</key><string>陕西</string>
    <key>cities</key><array><string>西安</string><string></string></array>
    <key>code</key><integer>61</integer>
    <key>ratio</key><real>12.5</real>
    <key>capital</key><true/>
    <key>island</key><false/>
    <key>since</key><date>2016-01-02T03:04:05Z</date>
    <key>blob</key><data>AAEC</data>
    <key>empty</key><dict/>
  </dict>
</array>)"));
    ASSERT_EQ(root.typeId(), QMetaType::QVariantList);
    const QVariantMap record = root.toList().value(0).toMap();
    EXPECT_EQ(record.value("name"), QStringLiteral("陕西"));
    EXPECT_EQ(record.value("cities").toStringList(), (QStringList{QStringLiteral("西安"), QString()}));
    EXPECT_EQ(record.value("code"), QVariant(qlonglong(61)));
    EXPECT_EQ(record.value("ratio"), QVariant(12.5));
    EXPECT_EQ(record.value("capital"), QVariant(true));
    EXPECT_EQ(record.value("island"), QVariant(false));
    EXPECT_EQ(record.value("since").toDateTime(), QDateTime(QDate(2016, 1, 2), QTime(3, 4, 5), Qt::UTC));
    // The explicit length is needed: the first byte is zero, so without it the expected array
    // would end there and be empty.
    EXPECT_EQ(record.value("blob").toByteArray(), QByteArray("\x00\x01\x02", 3));
    // A missing key would give an invalid QVariant, which differs from one holding an empty map,
    // so this also proves the key was stored.
    EXPECT_EQ(record.value("empty"), QVariant(QVariantMap()));
}

TEST(PropertyList, MalformedDocumentsReadAsNothing)
{
    const char* documents[] = {
        "<dict><key>a</key></dict>", // a key without a value
        "<dict><string>x</string></dict>", // a value without a key
        "<array><integer>12a</integer></array>", // not a number
        "<array><string>x</string>", // not closed
        "<array/><array/>", // two roots
        "<array><thing/></array>", // unknown kind
    };
    for (const char* body : documents) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(platform::PropertyList::read(plist(body)).isValid());
    }
    EXPECT_FALSE(platform::PropertyList::read("<html></html>").isValid());
}

TEST(PropertyList, FilesOfTheWrongKindOrMissingGiveEmptyContainers)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("list.plist"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(plist("<array><string>a</string></array>"));
    // Closing flushes the buffered bytes to disk before the readers open the file by name.
    file.close();

    EXPECT_EQ(platform::PropertyList::arrayWithContentsOfFile(file.fileName()), QVariantList{QStringLiteral("a")});
    EXPECT_TRUE(platform::PropertyList::dictionaryWithContentsOfFile(file.fileName()).isEmpty());
    EXPECT_TRUE(platform::PropertyList::arrayWithContentsOfFile(dir.filePath("missing.plist")).isEmpty());
}

} // namespace
