/*
 * Pins down the results of the WNTips helpers and of the first-letter table, mostly with tables of
 * inputs and expected values run through one loop. Date tests keep two clocks apart: full
 * timestamps are read and written as Shanghai time, while plain dates follow the local zone. The
 * index tests go from a character's letter to records for names and then to sections grouped by
 * key. Typography tests turn attributed text into HTML, let Qt parse it and compare what a label
 * would show, so they check the visible result and not the markup.
 */
#include "common/FirstLetterTable.h"
#include "common/StringPinyin.h"
#include "common/WNTips.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Keeps the case tables in plain char literals; the Chinese in them is decoded from UTF-8 only
// here.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// ---------------------------------------------------------------------------------------------
TEST(MobileNumber, MainlandPatterns)
{
    struct Case
    {
        const char* number;
        bool accepted;
    };
    // Eleven digits starting with 1 are not enough: the samples with 13, 14, 15, 17 and 18 pass,
    // those with 16 and 19 do not.
    const Case cases[] = {
        {"13000000000", true},   {"14500000000", true},
        {"15200000000", true},   {"17000000000", true},
        {"18900000000", true},   {"16600000000", false},
        {"19900000000", false},  {"1300000000", false}, // ten digits
        {"130000000000", false}, // twelve digits
        {" 13000000000", false}, // no trimming
        {"13000000000 ", false}, {"13000000000\n", false}, // the whole text must match
        {"1300000000a", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNTips::isMobileNumber2(u(c.number)), c.accepted) << '"' << c.number << '"';
}

// ---------------------------------------------------------------------------------------------
TEST(Dates, ServerTimesAreShanghaiWallClock)
{
    const QTimeZone shanghai("Asia/Shanghai");
    // The zone is given explicitly, so the expected text does not depend on the zone of the
    // machine running the test.
    const QDateTime moment(QDate(2016, 3, 1), QTime(15, 4, 5), shanghai);
    const QString text = WNTips::getDayNowTime(moment);
    EXPECT_EQ(text, u("2016-03-01 15:04:05"));
    EXPECT_EQ(WNTips::getDayNowTime1(moment), text);
    EXPECT_EQ(WNTips::stringToTimeInterval(text), moment.toSecsSinceEpoch());

    // The same instant given in UTC still reads as Shanghai's wall clock.
    EXPECT_EQ(WNTips::getDayNowTime(moment.toUTC()), text);
    // An invalid time gives an empty text.
    EXPECT_TRUE(WNTips::getDayNowTime(QDateTime()).isEmpty());
}

TEST(Dates, TimeIntervalParsing)
{
    struct Case
    {
        const char* text;
        qint64 seconds;
    };
    // Shanghai is eight hours ahead of UTC, so 08:00 on 1 January 1970 is second 0. Text that does
    // not parse also gives 0, so a caller cannot tell the two apart. The bad samples are a date
    // alone, a 'T' separator, 30 February, hour 25 and an empty text.
    const Case cases[] = {
        {"1970-01-01 08:00:00", 0},
        {"2016-03-01 15:04:05", 1456815845},
        {"2040-01-01 08:00:00", 2208988800}, // past 2038: needs 64 bits
        {"2016-03-01", 0},
        {"2016-03-01T15:04:05", 0},
        {"2016-02-30 10:00:00", 0},
        {"2016-03-01 25:00:00", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNTips::stringToTimeInterval(u(c.text)), c.seconds) << c.text;

    // True only when the first time is strictly later; equal times give false.
    EXPECT_TRUE(WNTips::compareTheTimeSize(u("2016-03-01 15:04:06"), u("2016-03-01 15:04:05")));
    EXPECT_FALSE(WNTips::compareTheTimeSize(u("2016-03-01 15:04:05"), u("2016-03-01 15:04:05")));
}

TEST(Dates, DayTextsAndArithmetic)
{
    // Midnight in the local zone, which is the zone the day helpers below work in.
    const QDateTime march1 = QDate(2016, 3, 1).startOfDay();
    EXPECT_EQ(WNTips::getDayNow(march1), u("2016-03-01"));
    EXPECT_EQ(WNTips::dateToNSString(march1), u("2016-03-01"));
    EXPECT_EQ(WNTips::dateToNSStringByMounth(march1), u("03"));
    EXPECT_EQ(WNTips::dateToNSStringByday(march1), u("01"));
    EXPECT_EQ(WNTips::stringToNSDate(u("2016-03-01")), march1);
    // Only the hyphenated form parses; slashes give an invalid QDateTime.
    EXPECT_FALSE(WNTips::stringToNSDate(u("2016/03/01")).isValid());

    // 7,300 days back, not 20 calendar years.
    EXPECT_EQ(WNTips::getDAYAhead20Year(march1), u("1996-03-06"));
    // secsTo() counts from the result to march1, so -86400 means that true moves one day forward,
    // and 86400 that false moves one day back.
    EXPECT_EQ(WNTips::timeForDate(march1, true).secsTo(march1), -86400);
    EXPECT_EQ(WNTips::timeForDate(march1, false).secsTo(march1), 86400);

    struct Span
    {
        const char* from;
        const char* to;
        int days;
        bool longer;
    };
    // The helper asks whether the span exceeds the given days. From the 1st to the 8th is 7 days:
    // more than 6, not more than 7. Reversed it is -7, which is still more than -8, so the sign is
    // kept. The last row tells real days from 365-day years: 8 × 365 is exactly 2,920 and would
    // not exceed the limit.
    const Span spans[] = {
        {"2016-01-01", "2016-01-08", 6, true},
        {"2016-01-01", "2016-01-08", 7, false},
        {"2016-01-08", "2016-01-01", -8, true},
        {"2008-01-01", "2016-01-01", 2920, true}, // 2,922 days
    };
    for (const Span& s : spans) {
        EXPECT_EQ(WNTips::differenceBetweenTheNumberOfDayslFromLastDate(u(s.from), u(s.to), s.days), s.longer)
            << s.from << " → " << s.to << " > " << s.days;
    }
    // A week is the boundary: 7 days is enough, 6 is not.
    EXPECT_TRUE(WNTips::intervalFromLastDate(u("2016-01-01"), u("2016-01-08")));
    EXPECT_FALSE(WNTips::intervalFromLastDate(u("2016-01-01"), u("2016-01-07")));

    // Three calendar months last 89 to 92 days and four at least 120, so 100 days back is 3 months
    // whatever day the test runs.
    const QString hundredDaysAgo = WNTips::getDayNow(QDateTime::currentDateTime().addDays(-100));
    EXPECT_EQ(WNTips::differenceBetweenTheNumberOfMounthsFromNow(hundredDaysAgo), 3);
    const QString tomorrow = WNTips::getDayNow(QDateTime::currentDateTime().addDays(1));
    EXPECT_EQ(WNTips::numberOfDaysFromTodayByTime(tomorrow, u("yyyy-MM-dd")), 1);
}

TEST(Dates, NowTexts)
{
    // The clock may tick between calls, so the values are held between a reading before and one
    // after instead of being compared with a single instant.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 stamp = WNTips::timeStamp().toLongLong();
    const qint64 parsed = WNTips::stringToTimeInterval(WNTips::getCurrentTime());
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_GE(parsed, before);
    EXPECT_LE(parsed, after);
    EXPECT_EQ(WNTips::getTimeNow(), QDate::currentDate().toString(u("yyyy-MM-dd")));
}

TEST(Dates, SecondsAsHoursMinutesSeconds)
{
    struct Case
    {
        const char* seconds;
        const char* full;
        const char* hoursMinutes;
    };
    // 3725 is 1 × 3600 + 2 × 60 + 5. Units that are zero are left out, so 3600 shows hours alone
    // and 0 shows nothing. Hours do not roll over into days: 90061 is 25 hours, 1 minute and 1
    // second. The short form drops the seconds, which leaves 59 empty, and text that is not a
    // number gives an empty result in both.
    const Case cases[] = {
        {"3725", "01小时02分钟05秒", "01小时02分钟"},
        {"3600", "01小时", "01小时"},
        {"65", "01分钟05秒", "01分钟"},
        {"59", "59秒", ""},
        {"0", "", ""},
        {"90061", "25小时01分钟01秒", "25小时01分钟"},
        {"x", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WNTips::secondsConvertedIntoTime(u(c.seconds)), u(c.full)) << c.seconds;
        EXPECT_EQ(WNTips::secondsConvertedIntoTime2(u(c.seconds)), u(c.hoursMinutes)) << c.seconds;
    }
}

// ---------------------------------------------------------------------------------------------
TEST(Digest, Md5IsUpperCaseHexOfUtf8)
{
    struct Case
    {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "90E801F65CC603F9D6963F7D28E17F72"},
        {"鸣骋", "20D1476B50D22624CF99202EDDFA8984"},
        {"The quick brown fox jumps over the lazy dog", "9E107D9D372BB6826BD81D3542A419D6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WNTips::md5(u(c.text)), u(c.digest)) << c.text;
    // The first 16 of the digest's 32 hex digits, as the "abc" row above shows.
    EXPECT_EQ(WNTips::passwdToindex(u("abc")), u("90E801F65CC603F9"));
}

// ---------------------------------------------------------------------------------------------
TEST(FirstLetter, KnownCharacters)
{
    // The table holds one letter per character whatever the word, so 重 and 长 are under z even
    // though 重庆 and 长安 are read with "ch".
    const char* examples[][2] = {
        {"中", "z"}, {"国", "g"}, {"车", "c"}, {"北", "b"}, {"京", "j"}, {"上", "s"}, {"海", "h"},
        {"重", "z"}, {"庆", "q"}, {"长", "z"}, {"沙", "s"}, {"厦", "s"}, {"门", "m"}, {"安", "a"},
    };
    for (const auto& e : examples)
        EXPECT_EQ(firstPinyinLetterOfCharacter(u(e[0]).front().unicode()), e[1][0]) << e[0];

    EXPECT_EQ(firstPinyinLetterOfCharacter(0x9FA5), 'y'); // 龥, the last entry
    // Outside 0x4E00 to 0x9FA5 there is no table entry and the low byte of the code unit comes
    // back: 0x9FA6 gives 0xA6 and 0x4DFF gives 0xFF. ASCII therefore passes through unchanged,
    // case included.
    EXPECT_EQ(firstPinyinLetterOfCharacter(0x9FA6), static_cast<char>(0xA6));
    EXPECT_EQ(firstPinyinLetterOfCharacter(0x4DFF), static_cast<char>(0xFF));
    EXPECT_EQ(firstPinyinLetterOfCharacter(u'a'), 'a');
    EXPECT_EQ(firstPinyinLetterOfCharacter(u'B'), 'B');
    EXPECT_EQ(firstPinyinLetterOfCharacter(u'3'), '3');
}

// No pinyin syllable begins with i, u or v, so one of these letters in the table would mean a
// wrong entry.
TEST(FirstLetter, TableAgreesWithTheReadingsAndHasNoIUV)
{
    int disagreements = 0;
    for (char16_t unit = 0x4E00; unit <= 0x9FA5; ++unit) {
        const char letter = firstPinyinLetterOfCharacter(unit);
        ASSERT_TRUE(letter >= 'a' && letter <= 'z') << std::hex << int(unit);
        ASSERT_TRUE(letter != 'i' && letter != 'u' && letter != 'v') << std::hex << int(unit);
        // Decomposing splits a toned vowel into its base letter and a combining mark, so "ā"
        // starts with a plain 'a' that can be compared with the table.
        const QString reading = pinyin(QString(QChar(unit))).normalized(QString::NormalizationForm_D);
        if (reading.isEmpty() || reading.front() != QLatin1Char(letter))
            ++disagreements;
    }
    // Only the handful of characters the transform has no reading for were filled in by hand.
    EXPECT_LE(disagreements, 10);
}

// Brand names are indexed by how the brand is read: 长 of 长安 and 长城 is "cháng", under C.
TEST(FirstLetter, BrandsGoUnderTheirReading)
{
    const struct
    {
        const char* name;
        const char* key;
    } cases[] = {{"长安", "C"}, {"长城", "C"}, {"众泰", "Z"}, {"传祺", "C"}, {"大众", "D"}, {"Jeep", "J"}};
    QStringList names;
    for (const auto& c : cases)
        names << u(c.name);
    const QList<ChineseString> records = WNTips::setChineseIndex(names);
    // Must stop the test on a mismatch, since the loop below indexes the records and the cases
    // together.
    ASSERT_EQ(records.size(), std::size(cases));
    for (qsizetype i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].pinYin(), u(cases[i].key)) << cases[i].name;
    // Names that share a key stay in the order they were given.
    EXPECT_EQ(WNTips::setAddressTableViewData(records).value(u("C")).toStringList(),
              (QStringList{u("长安"), u("长城"), u("传祺")}));
}

TEST(FirstLetter, IndexAndSections)
{
    // One record comes back per input, in input order, so the keys can be checked by position. A
    // null name keeps its place with an empty key, a digit is its own key, and Latin letters are
    // raised to upper case.
    const QList<ChineseString> records = WNTips::setChineseIndex(
        {u("北京"), QString(), u("abc"), u("3号"), u("澳门"), u("Beta")});
    const char* expected[] = {"B", "", "A", "3", "A", "B"};
    ASSERT_EQ(records.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(records[i].pinYin(), u(expected[i])) << i;
    EXPECT_EQ(records[0].string(), u("北京"));

    const QVariantMap sections = WNTips::setAddressTableViewData(records);
    // QVariantMap keeps its keys sorted, so the empty key comes first, then the digit, then the
    // letters.
    EXPECT_EQ(sections.keys(), (QStringList{QString(), u("3"), u("A"), u("B")}));
    EXPECT_EQ(sections.value(u("B")).toStringList(), (QStringList{u("北京"), u("Beta")}));
    EXPECT_EQ(sections.value(u("A")).toStringList(), (QStringList{u("abc"), u("澳门")}));
    EXPECT_EQ(sections.value(QString()).toStringList(), QStringList{QString()});

    // Goes by single characters, so 重 gives Z here, unlike the brand index, which follows the
    // reading of the whole name. Letters and digits are kept, the letters in upper case.
    EXPECT_EQ(WNTips::pinyinConversionForChinese(u("重庆a1")), u("ZQA1"));
    EXPECT_EQ(WNTips::pinyinConversionForChinese(QString()), QString());
}

// ---------------------------------------------------------------------------------------------
// What a label would show: the document Qt builds from the rich text, read back character by character.
struct Shown
{
    QString text;
    // One entry per character of text; an invalid colour means that none was set.
    QList<QColor> colors;
    // One entry per character as well, with 0 where no pixel size was set.
    QList<int> pixelSizes;
};

Shown render(const AttributedText& attributed)
{
    QTextDocument document;
    document.setHtml(attributed.toHtml());
    Shown shown;
    shown.text = document.toPlainText();
    QTextCursor cursor(&document);
    for (int i = 0; i < shown.text.size(); ++i) {
        // charFormat() describes the character before the cursor, so position i + 1 reads the
        // format of character i.
        cursor.setPosition(i + 1);
        const QTextCharFormat format = cursor.charFormat();
        shown.colors.append(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor());
        shown.pixelSizes.append(
            format.hasProperty(QTextFormat::FontPixelSize) ? format.intProperty(QTextFormat::FontPixelSize) : 0);
    }
    return shown;
}

TEST(Typography, InsertedTextTakesTheColour)
{
    const QFont font;
    // The number goes in at index 1, and only its two characters are red; the text around it has
    // no colour of its own.
    const Shown one = render(WNTips::generateTypographyOfGeneralStr(u("共辆车"), 1, u("12"), Qt::red, font));
    EXPECT_EQ(one.text, u("共12辆车"));
    EXPECT_EQ(one.colors, (QList<QColor>{QColor(), QColor(Qt::red), QColor(Qt::red), QColor(), QColor()}));

    const AttributedText two = WNTips::generateTypographyOfGeneralStr1(u("出价万"), 2, u("9.5"), Qt::red, u("剩天"), 1,
                                                                       u("3"), Qt::blue, font);
    EXPECT_EQ(two.text(), u("出价9.5万剩3天"));
    const Shown shownTwo = render(two);
    EXPECT_EQ(shownTwo.text, two.text());
    for (int i = 0; i < shownTwo.text.size(); ++i) {
        // Each number goes into its own piece and then the pieces are joined: "9.5" takes
        // positions 2 to 4 and "3" position 7, after 万 and 剩.
        const QColor expected = (i >= 2 && i < 5) ? QColor(Qt::red) : i == 7 ? QColor(Qt::blue) : QColor();
        EXPECT_EQ(shownTwo.colors[i], expected) << i;
    }

    // An index past the end appends.
    EXPECT_EQ(WNTips::generateTypographyOfGeneralStr(u("ab"), 9, u("X"), Qt::red, font).text(), u("abX"));
}

TEST(Typography, ServerTextNeverBecomesMarkup)
{
    // Holds tags, an ampersand, quotes, a real line break and a literal <br>; each must come back
    // as the characters typed.
    const QString hostile = u("<b>粗</b> & <a href=\"x\">链接</a>\n第二行 <br>");
    // The inserted text looks like a tag too. It lands right after the leading "<b>", so position
    // 3 is its '<', which must be shown and red.
    const AttributedText attributed = WNTips::generateTypographyOfGeneralStr(hostile, 3, u("<i>"), Qt::red, QFont());
    const Shown shown = render(attributed);
    EXPECT_EQ(shown.text, attributed.text());
    EXPECT_EQ(shown.colors[3], QColor(Qt::red));

    QLabel label;
    attributed.applyTo(&label);
    EXPECT_EQ(label.textFormat(), Qt::RichText);
    // QLabel::text() returns the markup itself, so this checks that the server's tags are escaped
    // in it; the markup made for the colours may be there.
    EXPECT_FALSE(label.text().contains(u("<a ")));
    EXPECT_FALSE(label.text().contains(u("<b>")));
}

TEST(Typography, TimeFormatShrinksFixedRanges)
{
    QLabel label;
    label.setFont(QFont(u("Noto Sans CJK SC")));
    struct Case
    {
        const char* text;
        const char* small; // 's' where the 10 px font applies
    };
    // The pattern has one mark per character. Digits keep the label's size and the units after
    // them shrink, except in "3天前", where only the last character does. "12345" shows that text of
    // another shape is left alone.
    const Case cases[] = {
        {"3天前", "..s"},          {"12小时", "..ss"},           {"1小时20分", ".ss..s"},
        {"12小时20分", "..ss..s"}, {"12小时20分钟", "..ss..ss"}, {"123小时20分钟", "...ss..ss"},
        {"12345", "....."},
    };
    for (const Case& c : cases) {
        const AttributedText attributed = WNTips::timeFormat(u(c.text), &label);
        const QString pattern = u(c.small);
        for (int i = 0; i < pattern.size(); ++i) {
            // Empty where the label's own font applies; only the shrunk ranges carry a font, in
            // the label's family.
            const auto font = attributed.fontAt(i);
            EXPECT_EQ(font.has_value(), pattern[i] == QLatin1Char('s')) << c.text << " at " << i;
            if (font) {
                EXPECT_EQ(font->pixelSize(), 10);
                EXPECT_EQ(font->family(), label.font().family());
            }
        }
    }
    EXPECT_EQ(render(WNTips::timeFormat(u("3天前"), &label)).pixelSizes, (QList<int>{0, 0, 10}));
}

// ---------------------------------------------------------------------------------------------
TEST(SmallHelpers, TextChecks)
{
    WNTips tips;
    // Accepts at most two letters, and empty text passes; a third letter or a digit fails.
    EXPECT_TRUE(tips.validateChar(QString()));
    EXPECT_TRUE(tips.validateChar(u("aZ")));
    EXPECT_FALSE(tips.validateChar(u("abc")));
    EXPECT_FALSE(tips.validateChar(u("a1")));

    EXPECT_TRUE(WNTips::isPureInt(u("42")));
    // Surrounding spaces and a minus sign are accepted, while empty text is not a number.
    EXPECT_TRUE(WNTips::isPureInt(u(" -7 ")));
    EXPECT_FALSE(WNTips::isPureInt(u("4.2")));
    EXPECT_FALSE(WNTips::isPureInt(u("12a")));
    EXPECT_FALSE(WNTips::isPureInt(QString()));

    struct Special
    {
        const char* text;
        bool special;
    };
    // Empty text and a lone space count as special, and "_a" does even though a letter follows.
    // Chinese characters, Latin letters and digits do not.
    const Special specials[] = {
        {"", true}, {"中a", false}, {"Abc", false}, {"abc", false}, {"9x", false}, {"_a", true}, {" ", true},
    };
    for (const Special& s : specials)
        EXPECT_EQ(WNTips::isHaveSpecialCharactersForString(u(s.text)), s.special) << '"' << s.text << '"';

    EXPECT_EQ(WNTips::removeTheBlankSpace(u(" \t 鸣 骋\n")), u("鸣 骋"));
    EXPECT_TRUE(WNTips::searchStringFormString(u("BMW 宝马"), u("bmw")));
    EXPECT_FALSE(WNTips::searchStringFormString(u("BMW"), u("audi")));
    // An empty search text finds nothing, whereas QString::contains() would report a match.
    EXPECT_FALSE(WNTips::searchStringFormString(u("BMW"), QString()));
}

TEST(SmallHelpers, NumbersAndLists)
{
    // Neither ordinary rounding nor a ceiling: 1.1 goes up to 2, but 1.05 drops to 1.
    const std::pair<double, int> rounds[] = {{1.0, 1}, {1.05, 1}, {1.1, 2}, {1.95, 2}, {0.0, 0}};
    for (const auto& [value, rounded] : rounds)
        EXPECT_EQ(WNTips::roundForInt(value), rounded) << value;

    // The prices mix an int with doubles, so sorting has to compare them as numbers; b and c share
    // a price to show what happens to ties.
    QVariantList cars = {QVariantMap{{u("price"), 12.5}, {u("name"), u("b")}},
                         QVariantMap{{u("price"), 3}, {u("name"), u("a")}},
                         QVariantMap{{u("price"), 12.5}, {u("name"), u("c")}}};
    const auto names = [](const QVariantList& list) {
        QString joined;
        for (const QVariant& item : list)
            joined += item.toMap().value(u("name")).toString();
        return joined;
    };
    EXPECT_EQ(names(WNTips::changeArray(cars, u("price"), true)), u("abc"));
    // The caller's own list has been reordered too, so the descending sort below starts from a, b,
    // c. It gives b, c, a and not c, b, a: equal prices keep their order.
    EXPECT_EQ(names(cars), u("abc"));
    EXPECT_EQ(names(WNTips::changeArray(cars, u("price"), false)), u("bca"));

    // The first occurrence of each value stays in its place and later ones are dropped.
    EXPECT_EQ(WNTips::filterToRepeat({1, u("x"), 1, u("x"), 2}), (QVariantList{1, u("x"), 2}));
}

} // namespace
