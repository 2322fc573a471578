/*
 * Gathers helpers for storage, input checks, dates, texts and images. Stored values pass through
 * loadUserDefaults and saveUserDefaults, which send the secret keys to the secure store and the
 * others to the user defaults. The full date-time format is read and written in Shanghai time, the
 * day format in the device's zone; an unreadable date counts as 1970 in sums. The index helpers
 * form a chain: setChineseIndex gives each name its initial, and setAddressTableViewData groups
 * the records by it.
 */
#include "common/WNTips.h"

#include "common/FirstLetterTable.h"
#include "common/MCStringDefine.h"
#include "common/StringAdditions.h"
#include "platform/AlertView.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

#include <QCryptographicHash>
#include <QHash>
#include <QLabel>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimeZone>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

Q_LOGGING_CATEGORY(lcTips, "mingcheng.tips")

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// stringToTimeInterval also uses the length of this text as the length it demands, which works
// because each pattern letter stands for one character.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDeviceIdentifierKey = QStringLiteral("deviceIdentifier");
constexpr qint64 kSecondsPerDay = 86400;

// Loading and saving must both ask here, or a secret would be written to one store and looked for
// in the other.
bool isSecretKey(const QString& key)
{
    return key == QLatin1String("passwd") || key == QLatin1String("circlePwd");
}

// The servers' clock. China keeps no summer time, so a fixed UTC+8 stands in where the zone
// database lacks the entry.
QTimeZone shanghai()
{
    static const QTimeZone zone = [] {
        QTimeZone named(QByteArrayLiteral("Asia/Shanghai"));
        return named.isValid() ? named : QTimeZone(8 * 3600);
    }();
    return zone;
}

QString formatLocal(const QDateTime& date, const QString& format)
{
    return date.isValid() ? date.toLocalTime().toString(format) : QString();
}

QString formatShanghai(const QDateTime& date)
{
    return date.isValid() ? date.toTimeZone(shanghai()).toString(kDateTimeFormat) : QString();
}

// An invalid date counts as 0 seconds since 1970.
qint64 secondsOf(const QDateTime& date)
{
    return date.isValid() ? date.toSecsSinceEpoch() : 0;
}

// The integer a text starts with, after leading white space; 0 when there is none.
qint64 leadingInteger(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    // A number too large for 64 bits also gives 0, as toLongLong does on overflow.
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QString upperFirstLetter(QChar unit)
{
    const char letter = firstPinyinLetterOfCharacter(unit.unicode());
    // Going through uchar keeps a char above 127 from turning negative on its way into QChar.
    return QString(QChar(static_cast<uchar>(letter))).toUpper();
}

// The initial a name is indexed under. The table holds the first characters that brand names read
// otherwise than the transform reads them alone: 长 of 长安 and 长城 is "cháng", not "zhǎng".
QString nameInitial(const QString& name)
{
    static const QHash<QChar, QString> kBrandReadings{{QChar(0x957F), QStringLiteral("C")}};
    if (name.isEmpty())
        return QString();
    return kBrandReadings.value(name.front(), upperFirstLetter(name.front()));
}

} // namespace

// --- Store -------------------------------------------------------------------------------------

QVariant WNTips::loadUserDefaults(const QString& key)
{
    if (isSecretKey(key)) {
        // A missing secret becomes an invalid variant, so nullOfUserDefaults reports it as absent.
        const std::optional<QString> secret = platform::SecureStore::shared().secret(key);
        return secret ? QVariant(*secret) : QVariant();
    }
    return platform::UserDefaults::standard().objectForKey(key);
}

void WNTips::saveUserDefaults(const QVariant& value, const QString& key)
{
    if (isSecretKey(key)) {
        // Saving a null value is how a secret is deleted; an empty text is not null and is stored
        // as a secret.
        if (nullOfJudgment(value))
            platform::SecureStore::shared().removeSecret(key);
        else
            platform::SecureStore::shared().setSecret(key, value.toString());
        return;
    }
    // A null that still carries a type is reduced to an invalid variant, so the store sees one
    // form of "no value".
    platform::UserDefaults::standard().setObject(nullOfJudgment(value) ? QVariant() : value, key);
}

QString WNTips::storableServerText(const QString& text)
{
    if (text.size() <= kMaxStoredServerTextLength)
        return text;
    // A cut between the two halves of a surrogate pair would leave a broken character, so the text
    // then ends one unit earlier, without the high half.
    const bool splitsPair = text.at(kMaxStoredServerTextLength - 1).isHighSurrogate();
    return text.left(kMaxStoredServerTextLength - (splitsPair ? 1 : 0));
}

bool WNTips::nullOfUserDefaults(const QString& key)
{
    return nullOfJudgment(loadUserDefaults(key));
}

bool WNTips::nullOfJudgment(const QVariant& value)
{
    // In Qt 6 a variant holding an empty or null QString is not null itself, so an empty text
    // counts as present.
    return !value.isValid() || value.isNull();
}

// --- Alert -------------------------------------------------------------------------------------

platform::AlertView* WNTips::showSubmitTipView(const QString& message)
{
    auto* alert = new platform::AlertView(MCTextTip, message, nullptr, QStringLiteral("知道了"));
    alert->show();
    return alert;
}

// --- Input checks ------------------------------------------------------------------------------

bool WNTips::isMobileNumber2(const QString& mobileNum)
{
    // \d takes any decimal digit, as the phone's pattern engine did.
    static const std::array<QRegularExpression, 5> patterns = [] {
        // The last pattern takes 11 ASCII digits starting with 13, 14, 15, 17 or 18, so for plain
        // digits it alone decides, and a number starting with 16 or 19 fails. The patterns before
        // it add numbers that have other decimal digits in the places written \d.
        const char* sources[] = {
            R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)",
            R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)",
            R"(^1(3[0-2]|5[256]|8[56])\d{8}$)",
            R"(^1((33|53|8[09])[0-9]|349)\d{7}$)",
            R"(^1[34578][0-9]{9}$)",
        };
        std::array<QRegularExpression, 5> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            // With "$" alone a number followed by a newline would match; the anchored form must
            // end where the text ends.
            made[i] = QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(sources[i])),
                                         QRegularExpression::UseUnicodePropertiesOption);
        }
        return made;
    }();
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const QRegularExpression& p) { return p.match(mobileNum).hasMatch(); });
}

bool WNTips::validateChar(const QString& text) const
{
    // Zero letters are allowed, so an empty text passes.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z]{0,2}")));
    return pattern.match(text).hasMatch();
}

bool WNTips::isPureInt(const QString& text)
{
    // White space around the number is accepted and its size is not checked, so a text that passes
    // may still be too large for an int.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("\\s*[+-]?[0-9]+\\s*")));
    return pattern.match(text).hasMatch();
}

bool WNTips::isHaveSpecialCharactersForString(const QString& text)
{
    // Only the first UTF-16 unit is judged: "a!" gives false and "!a" gives true. An empty text
    // has none and counts as special.
    if (text.isEmpty())
        return true;
    const char16_t unit = text.front().unicode();
    // Units from 0x800 up, surrogates aside, take three bytes in UTF-8. That covers the common
    // Chinese characters, but also signs such as "€" (0x20AC).
    const bool threeBytesInUtf8 = unit >= 0x800 && !QChar::isSurrogate(unit);
    const int low = unit & 0xFF;
    if (threeBytesInUtf8) {
        qCDebug(lcTips) << "字符串中含有中文";
    } else if (low >= 0x41 && low <= 0x5A) {
        qCDebug(lcTips) << "字符串中含有大写英文字母";
    } else if (low >= 0x61 && low <= 0x7A) {
        qCDebug(lcTips) << "字符串中含有小写英文字母";
    } else if (low >= 0x30 && low <= 0x39) {
        qCDebug(lcTips) << "字符串中含有数字";
    } else {
        qCDebug(lcTips) << "字符串中含有非法字符";
        return true;
    }
    return false;
}

QString WNTips::removeTheBlankSpace(const QString& text)
{
    // White space inside the text stays; only the ends are trimmed.
    return text.trimmed();
}

bool WNTips::searchStringFormString(const QString& text, const QString& part)
{
    // QString::contains is true for an empty part, so that case is turned away first.
    return !part.isEmpty() && text.contains(part, Qt::CaseInsensitive);
}

// --- Dates -------------------------------------------------------------------------------------

QString WNTips::getCurrentTime()
{
    return formatShanghai(QDateTime::currentDateTime());
}

QString WNTips::getTimeNow()
{
    return formatLocal(QDateTime::currentDateTime(), kDateFormat);
}

QString WNTips::getDayNow(const QDateTime& date)
{
    return formatLocal(date, kDateFormat);
}

QString WNTips::getDayNowTime(const QDateTime& date)
{
    return formatShanghai(date);
}

QString WNTips::getDayNowTime1(const QDateTime& date)
{
    return formatShanghai(date);
}

QString WNTips::dateToNSString(const QDateTime& date)
{
    return formatLocal(date, kDateFormat);
}

QString WNTips::dateToNSStringByMounth(const QDateTime& date)
{
    return formatLocal(date, QStringLiteral("MM"));
}

QString WNTips::dateToNSStringByday(const QDateTime& date)
{
    return formatLocal(date, QStringLiteral("dd"));
}

QDateTime WNTips::stringToNSDate(const QString& text)
{
    const QDate day = QDate::fromString(text, kDateFormat);
    // The start of the day is not always 00:00: in some zones a summer-time change skips midnight.
    return day.isValid() ? day.startOfDay() : QDateTime();
}

qint64 WNTips::stringToTimeInterval(const QString& text)
{
    // Date and time are parsed apart so that no local rule (a summer-time gap here) can touch a
    // wall-clock time of the servers' zone.
    if (text.size() != kDateTimeFormat.size() || text.at(10) != QLatin1Char(' '))
        return 0;
    // The text is known to be 19 long with a space at 10, so the first 10 characters are the date
    // and the last 8 the time.
    const QDate day = QDate::fromString(text.left(10), kDateFormat);
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return 0;
    // "1970-01-01 08:00:00" in Shanghai is 0, the same result as for a text that does not parse.
    return QDateTime(day, time, shanghai()).toSecsSinceEpoch();
}

bool WNTips::compareTheTimeSize(const QString& time, const QString& startTime)
{
    // Strictly later, so equal times give false. An unreadable text counts as 0 and loses to a
    // readable time after 1970.
    return stringToTimeInterval(time) > stringToTimeInterval(startTime);
}

QString WNTips::getDAYAhead20Year(const QDateTime& date)
{
    // Twenty years are taken as 20 × 365 = 7300 days without leap days, so the result lies about
    // five days after the same calendar date.
    const qint64 earlier = secondsOf(date) - 7300 * kSecondsPerDay;
    return formatLocal(QDateTime::fromSecsSinceEpoch(earlier), kDateFormat);
}

QDateTime WNTips::timeForDate(const QDateTime& date, bool addition)
{
    // Moves by exactly 86,400 seconds, not by a calendar day, so the local hour shifts where
    // summer time begins or ends.
    return date.addSecs(addition ? kSecondsPerDay : -kSecondsPerDay);
}

int WNTips::differenceBetweenTheNumberOfMounthsFromNow(const QString& date)
{
    const double seconds = QDateTime::currentMSecsSinceEpoch() / 1000.0 - secondsOf(stringToNSDate(date));
    // A month is 30 days and the cast cuts towards zero: 59 days ago gives 1, 60 days ago gives 2.
    // Dates ahead give 0 or a negative number.
    return static_cast<int>(seconds / kSecondsPerDay / 30);
}

bool WNTips::differenceBetweenTheNumberOfDayslFromLastDate(const QString& lastDate, const QString& toDate,
                                                           int numberOfDays)
{
    const double seconds = secondsOf(stringToNSDate(toDate)) - secondsOf(stringToNSDate(lastDate));
    // The day count must be greater, not equal: with 6, from the 1st to the 7th is false and from
    // the 1st to the 8th is true.
    return seconds / kSecondsPerDay > numberOfDays;
}

bool WNTips::intervalFromLastDate(const QString& lastDate, const QString& toDate)
{
    return differenceBetweenTheNumberOfDayslFromLastDate(lastDate, toDate, 6);
}

int WNTips::numberOfDaysFromTodayByTime(const QString& time, const QString& timeStringFormat)
{
    // Both sides are cut to the format's precision by a round trip through it.
    const QDateTime today = QDateTime::fromString(QDateTime::currentDateTime().toString(timeStringFormat),
                                                  timeStringFormat);
    const QDateTime given = QDateTime::fromString(time, timeStringFormat);
    // Positive for a time ahead, negative for one past, cut towards zero: 86,400 seconds ahead
    // give 1 and 86,399 give 0. A time that does not fit the format counts as 1970.
    return static_cast<int>((secondsOf(given) - secondsOf(today)) / kSecondsPerDay);
}

QString WNTips::timeStamp()
{
    return QString::number(QDateTime::currentSecsSinceEpoch());
}

QString WNTips::secondsConvertedIntoTime(const QString& seconds)
{
    const qint64 total = leadingInteger(seconds);
    const qint64 parts[] = {total / 3600, total % 3600 / 60, total % 60};
    const char* units[] = {"小时", "分钟", "秒"};
    QString text;
    for (int i = 0; i < 3; ++i) {
        // Parts that are zero are left out: 3605 gives "01小时05秒", and 0 gives an empty text. Hours
        // are not folded into days, so they may exceed 24.
        if (parts[i] != 0)
            text += QStringLiteral("%1").arg(parts[i], 2, 10, QLatin1Char('0')) + QString::fromUtf8(units[i]);
    }
    return text;
}

QString WNTips::secondsConvertedIntoTime2(const QString& seconds)
{
    // Seconds are dropped, not rounded: 3719 gives "01小时01分钟", and anything from 0 to 59 gives an
    // empty text.
    const qint64 total = leadingInteger(seconds);
    const qint64 parts[] = {total / 3600, total % 3600 / 60};
    const char* units[] = {"小时", "分钟"};
    QString text;
    for (int i = 0; i < 2; ++i) {
        if (parts[i] != 0)
            text += QStringLiteral("%1").arg(parts[i], 2, 10, QLatin1Char('0')) + QString::fromUtf8(units[i]);
    }
    return text;
}

// --- Identity ----------------------------------------------------------------------------------

QString WNTips::md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString WNTips::passwdToindex(const QString& text)
{
    // The first half of the 32 upper-case hex digits.
    return md5(text).left(16);
}

QString WNTips::getMacaddress()
{
    // No hardware address is read. A random UUID is made on the first call and saved, so later
    // calls return the same one for as long as it stays stored.
    QString identifier = loadUserDefaults(kDeviceIdentifierKey).toString();
    if (identifier.isEmpty()) {
        identifier = StringAdditions::uuid();
        saveUserDefaults(identifier, kDeviceIdentifierKey);
    }
    return identifier;
}

// --- First-letter index ------------------------------------------------------------------------

QList<ChineseString> WNTips::setChineseIndex(const QStringList& strings)
{
    QList<ChineseString> records;
    records.reserve(strings.size());
    for (const QString& text : strings) {
        ChineseString record;
        record.setString(text);
        // An empty name gets an empty initial and still has its record, so the result matches the
        // input in length and order.
        record.setPinYin(nameInitial(text));
        records.append(record);
    }
    return records;
}

QVariantMap WNTips::setAddressTableViewData(const QList<ChineseString>& chineseStrings)
{
    // QMap sorts the sections by initial. Within a section the names keep their input order, and
    // those without an initial go under the empty key.
    QMap<QString, QStringList> sections;
    for (const ChineseString& record : chineseStrings)
        sections[record.pinYin()].append(record.string());
    QVariantMap table;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        table.insert(it.key(), it.value());
    return table;
}

QString WNTips::pinyinConversionForChinese(const QString& text)
{
    QString letters;
    // The letter table is asked directly, so the brand readings of nameInitial do not apply here.
    for (QChar unit : text)
        letters += upperFirstLetter(unit);
    return letters;
}

// --- Coloured and sized texts ------------------------------------------------------------------

AttributedText WNTips::generateTypographyOfGeneralStr(const QString& text, int index, const QString& typographyStr,
                                                      const QColor& textColor, const QFont& /*font*/)
{
    // An index outside the text moves to the nearer end. Inserting "88" at 1 into "共元" gives
    // "共88元", coloured from 1 for 2 units.
    const int at = std::clamp(index, 0, static_cast<int>(text.size()));
    AttributedText result(text.left(at) + typographyStr + text.mid(at));
    result.addColor(at, static_cast<int>(typographyStr.size()), textColor);
    return result;
}

AttributedText WNTips::generateTypographyOfGeneralStr1(const QString& text1, int index1, const QString& typographyStr1,
                                                       const QColor& textColor1, const QString& text2, int index2,
                                                       const QString& typographyStr2, const QColor& textColor2,
                                                       const QFont& font)
{
    // Each half is built alone, so index1 and index2 count within their own text.
    const AttributedText first = generateTypographyOfGeneralStr(text1, index1, typographyStr1, textColor1, font);
    const AttributedText second = generateTypographyOfGeneralStr(text2, index2, typographyStr2, textColor2, font);
    AttributedText result(first.text() + second.text());
    // These runs were made by addColor, so each has a colour to read; a run with just a font would
    // not.
    for (const AttributedText::Run& run : first.runs())
        result.addColor(run.start, run.length, *run.color);
    // The second half's runs count from its own start: after a first half of 5 units, a run at 1
    // belongs at 6.
    const int offset = static_cast<int>(first.text().size());
    for (const AttributedText::Run& run : second.runs())
        result.addColor(offset + run.start, run.length, *run.color);
    return result;
}

AttributedText WNTips::timeFormat(const QString& text, const QLabel* label)
{
    struct Range
    {
        int start;
        int length;
    };
    QList<Range> ranges;
    // Only the length decides where the unit words are taken to be, which fits texts like those of
    // secondsConvertedIntoTime2: "01小时05分钟" has 8 units, with 小时 at 2 and 分钟 at 6. Length 9 leaves
    // room for three-digit hours, and a length not listed gets no small part.
    switch (text.size()) {
    case 3:
        ranges = {{2, 1}};
        break;
    case 4:
        ranges = {{2, 2}};
        break;
    case 6:
        ranges = {{1, 2}, {5, 1}};
        break;
    case 7:
        ranges = {{2, 2}, {6, 1}};
        break;
    case 8:
        ranges = {{2, 2}, {6, 2}};
        break;
    case 9:
        ranges = {{3, 2}, {7, 2}};
        break;
    default:
        break;
    }
    // The small font keeps the label's family, so the label must not be null.
    QFont small(label->font().family());
    small.setPixelSize(10);
    AttributedText result(text);
    for (const Range& range : std::as_const(ranges))
        result.addFont(range.start, range.length, small);
    return result;
}

// --- Small conversions -------------------------------------------------------------------------

QImage WNTips::imageFromView(QWidget* view)
{
    return imageFromView(view, view->rect());
}

QImage WNTips::imageFromView(QWidget* view, const QRect& frame)
{
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and what lies outside the frame is not painted over.
    image.fill(Qt::transparent);
    // The part is drawn at its own place in an image of the view's full size; the result is not
    // cropped to the frame.
    view->render(&image, frame.topLeft(), QRegion(frame));
    return image;
}

int WNTips::roundForInt(double value)
{
    // Rounds up once the fraction reaches about a tenth: 2.05 gives 2, 2.2 gives 3. A negative
    // value is cut towards zero, so -1.5 gives -1. The value must fit an int.
    const int whole = static_cast<int>(value);
    return value - whole >= 0.1 ? whole + 1 : whole;
}

QVariantList WNTips::changeArray(QVariantList& array, const QString& key, bool ascending)
{
    // Sorts the caller's own list as well as returning it; entries with equal values keep their
    // order.
    std::stable_sort(array.begin(), array.end(), [&](const QVariant& a, const QVariant& b) {
        const QVariant left = a.toMap().value(key);
        const QVariant right = b.toMap().value(key);
        // Descending order swaps the two sides. Negating the result instead would make equal
        // values count as less and break the ordering the sort relies on.
        const QPartialOrdering order = ascending ? QVariant::compare(left, right) : QVariant::compare(right, left);
        return order == QPartialOrdering::Less;
    });
    return array;
}

QVariantList WNTips::filterToRepeat(const QVariantList& array)
{
    QVariantList distinct;
    for (const QVariant& value : array) {
        // The first of equal values is kept, in input order. Each value is compared with those
        // kept so far, so the time grows with the square of the list's length.
        if (!distinct.contains(value))
            distinct.append(value);
    }
    return distinct;
}

bool WNTips::isNetWorking()
{
    return true;
}
