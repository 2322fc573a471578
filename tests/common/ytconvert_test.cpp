/*
 * Checks the pinyin transform and the grouping of records under Latin letters. Records are built
 * as maps with a name and an id, the groups that come back are flattened to one line of text, and
 * that text is compared. The grouping is used in two forms: one returns the groups, the other
 * hands them to a callback and needs a running event loop, so its tests pump events in a bounded
 * wait.
 */
#include "common/StringPinyin.h"
#include "common/YTConvert.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The id is taken from the list's size before the record is added, so ids count from 0.
QVariantList provinces(std::initializer_list<const char*> names)
{
    QVariantList records;
    for (const char* name : names)
        records.append(QVariantMap{{u("name"), u(name)}, {u("id"), records.size()}});
    return records;
}

// "A:安徽,澳门 B:北京" — the groups as one text, easy to compare.
QString summary(const QList<YTPinyinFlag>& groups)
{
    QStringList parts;
    for (const YTPinyinFlag& group : groups)
        parts.append(group.flag() + u(":") + group.contents().join(u(",")));
    return parts.join(u(" "));
}

// Runs the event loop of this thread until the condition holds or 5 seconds pass. The condition
// may be called many times, and once more at the end, so it must not change anything.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

TEST(Pinyin, TransformKeepsToneMarksAndSpaces)
{
    EXPECT_EQ(pinyin(u("北京")), u("běi jīng"));
    EXPECT_EQ(pinyin(u("安徽")), u("ān huī"));
    EXPECT_EQ(pinyin(u("abc 123")), u("abc 123"));
    EXPECT_EQ(pinyin(QString()), QString());
}

TEST(YTConvert, GroupsByFirstLetterInAlphabeticalOrder)
{
    struct Case
    {
        std::initializer_list<const char*> names;
        const char* groups;
    };
    // A name that starts with a digit or a sign, or is empty, lands in no group: of the four in
    // the third row only 广东 is left. An accent does not count, so ökonom goes under O.
    const Case cases[] = {
        {{"北京", "安徽", "澳门", "上海"}, "A:安徽,澳门 B:北京 S:上海"},
        {{"浙江", "重庆", "Zürich", "ökonom"}, "C:重庆 O:ökonom Z:浙江,Zürich"},
        {{"1号线", "#广场", "", "广东"}, "G:广东"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        const QList<YTPinyinFlag> groups = YTConvert::convertToYTPinyinFlagWithArray(provinces(c.names), u("name"));
        EXPECT_EQ(summary(groups).toStdString(), c.groups);
    }
}

TEST(YTConvert, ReadsPropertiesOfObjects)
{
    QObject beijing;
    beijing.setProperty("cityName", u("北京"));
    QObject anhui;
    anhui.setProperty("cityName", u("安徽"));
    const QVariantList records = {QVariant::fromValue(&beijing), QVariant::fromValue(&anhui)};
    EXPECT_EQ(summary(YTConvert::convertToYTPinyinFlagWithArray(records, u("cityName"))), u("A:安徽 B:北京"));
}

TEST(YTConvert, BlockFormAnswersOnceLaterOnTheMainThread)
{
    // The empty list is run too: it must also be answered, with no groups.
    for (const QVariantList& records : {provinces({"北京", "安徽", "澳门", "上海"}), QVariantList()}) {
        int calls = 0;
        QString result;
        bool onMainThread = false;
        QVariantList changing = records;
        YTConvert::convertToYTPinyinFlagWithArray(changing, u("name"), [&](const QList<YTPinyinFlag>& groups) {
            ++calls;
            result = summary(groups);
            onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        EXPECT_EQ(calls, 0) << "answered before returning";
        // The answer must come from the list as it was at the call; 西藏 would otherwise add a group
        // X.
        changing.append(QVariantMap{{u("name"), u("西藏")}}); // too late to count

        ASSERT_TRUE(waitFor([&] { return calls > 0; }));
        // One more round of events lets a second, unwanted answer show itself.
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(onMainThread);
        EXPECT_EQ(result, records.isEmpty() ? QString() : u("A:安徽,澳门 B:北京 S:上海"));
    }
}

TEST(YTConvert, BlockFormStaysSilentWhenItsScreenIsGone)
{
    int calls = 0;
    auto* screen = new QObject;
    YTConvert::convertToYTPinyinFlagWithArray(
        provinces({"北京"}), u("name"), [&](const QList<YTPinyinFlag>&) { ++calls; }, screen);
    delete screen;
    // The witness asks the same question later and without a screen. Once it is answered, the
    // earlier request has had its time as well, so zero calls mean dropped, not merely pending.
    int witness = 0;
    YTConvert::convertToYTPinyinFlagWithArray(provinces({"北京"}), u("name"),
                                              [&](const QList<YTPinyinFlag>&) { ++witness; });
    ASSERT_TRUE(waitFor([&] { return witness > 0; }));
    EXPECT_EQ(calls, 0);
}

} // namespace
