#pragma once

#include "common/AttributedText.h"
#include "common/ChineseString.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QLabel;
class QWidget;

namespace platform {
class AlertView;
}

// Helpers that screens of every feature call: the user-defaults store by key, the input tip alert,
// the mobile-number check, date texts, the first-letter index and coloured texts. No state of its own.
//
// Texts "yyyy-MM-dd HH:mm:ss" are the server's clock and are always read and written in Asia/Shanghai,
// so countdowns come out right on a machine in any zone; "yyyy-MM-dd" dates are the device's own.
class WNTips
{
public:
    // --- Store. "passwd" and "circlePwd" live in the secure credential store under the same key (read
    // from its in-memory view: a secret kept by an earlier run reads once the store has loaded it);
    // every other key in the user defaults, written to disk before the call returns.
    static QVariant loadUserDefaults(const QString& key);
    // An invalid or null value removes the key.
    static void saveUserDefaults(const QVariant& value, const QString& key);
    static bool nullOfUserDefaults(const QString& key);
    // A server's text held to a length fit for the settings file (a name, a code), cut at a whole character.
    static constexpr int kMaxStoredServerTextLength = 256;
    static QString storableServerText(const QString& text);
    static bool nullOfJudgment(const QVariant& value);

    // --- The input tip: "提示", the message and "知道了" over the app's window. The tap is ignored
    // unless the caller makes itself the returned alert's delegate.
    static platform::AlertView* showSubmitTipView(const QString& message);

    // --- Input checks.
    static bool isMobileNumber2(const QString& mobileNum);
    bool validateChar(const QString& text) const;
    static bool isPureInt(const QString& text);
    // Classifies the first character only, writing what it found to the debug log.
    static bool isHaveSpecialCharactersForString(const QString& text);
    static QString removeTheBlankSpace(const QString& text);
    static bool searchStringFormString(const QString& text, const QString& part);

    // --- Dates. An invalid date formats as the empty text; an unparsable text gives an invalid date.
    static QString getCurrentTime();
    static QString getTimeNow();
    static QString getDayNow(const QDateTime& date);
    static QString getDayNowTime(const QDateTime& date);
    static QString getDayNowTime1(const QDateTime& date);
    static QString dateToNSString(const QDateTime& date);
    static QString dateToNSStringByMounth(const QDateTime& date);
    static QString dateToNSStringByday(const QDateTime& date);
    static QDateTime stringToNSDate(const QString& text);
    // Whole seconds since 1970 of a "yyyy-MM-dd HH:mm:ss" text; 0 when it does not parse.
    static qint64 stringToTimeInterval(const QString& text);
    static bool compareTheTimeSize(const QString& time, const QString& startTime);
    // 7,300 days (not 20 calendar years) before the date, as "yyyy-MM-dd".
    static QString getDAYAhead20Year(const QDateTime& date);
    static QDateTime timeForDate(const QDateTime& date, bool addition);
    static int differenceBetweenTheNumberOfMounthsFromNow(const QString& date);
    static bool differenceBetweenTheNumberOfDayslFromLastDate(const QString& lastDate, const QString& toDate,
                                                              int numberOfDays);
    static bool intervalFromLastDate(const QString& lastDate, const QString& toDate);
    static int numberOfDaysFromTodayByTime(const QString& time, const QString& timeStringFormat);
    static QString timeStamp();
    static QString secondsConvertedIntoTime(const QString& seconds);
    static QString secondsConvertedIntoTime2(const QString& seconds);

    // --- Identity and digests.
    // MD5 of the UTF-8 bytes, 32 upper-case hexadecimal digits.
    static QString md5(const QString& text);
    static QString passwdToindex(const QString& text);
    // The device identifier: a UUID made on first use and kept in the user defaults.
    static QString getMacaddress();

    // --- First-letter index.
    static QList<ChineseString> setChineseIndex(const QStringList& strings);
    // pinYin → QStringList of the strings indexed under it, in input order.
    static QVariantMap setAddressTableViewData(const QList<ChineseString>& chineseStrings);
    static QString pinyinConversionForChinese(const QString& text);

    // --- Coloured and sized texts. The inserted text takes the colour; the font is the caller's label's.
    static AttributedText generateTypographyOfGeneralStr(const QString& text, int index, const QString& typographyStr,
                                                         const QColor& textColor, const QFont& font);
    static AttributedText generateTypographyOfGeneralStr1(const QString& text1, int index1,
                                                          const QString& typographyStr1, const QColor& textColor1,
                                                          const QString& text2, int index2,
                                                          const QString& typographyStr2, const QColor& textColor2,
                                                          const QFont& font);
    // Fixed ranges chosen by the text's length get the label's font family at 10 px.
    static AttributedText timeFormat(const QString& text, const QLabel* label);

    // --- Small conversions.
    static QImage imageFromView(QWidget* view);
    static QImage imageFromView(QWidget* view, const QRect& frame);
    static int roundForInt(double value);
    // Sorts the dictionaries in place by the value under key and returns them.
    static QVariantList changeArray(QVariantList& array, const QString& key, bool ascending);
    static QVariantList filterToRepeat(const QVariantList& array);
    static bool isNetWorking();
};
