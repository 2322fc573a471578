/*
 * Checks a key-value store kept in an ini file by writing through UserDefaults and reading back
 * from a copy of the file. Reading a copy tests what is really on disk and not what QSettings
 * remembers. The fixture gives each test a temporary directory of its own, so no values pass from
 * one test to the next. Calling reopened() also moves the shared store to the copy, so later
 * writes go there.
 */
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        UserDefaults::setStoragePathForTesting(dir.filePath(QStringLiteral("defaults.ini")));
    }

    // QSettings keeps every file it has read in a process-wide cache; a copy under a new name is
    // read from disk, as the next start of the app would.
    QString copyOnDisk()
    {
        // The counter makes each name new (copy1.ini, copy2.ini). QFile::copy does not overwrite,
        // and a name used before could be answered from the cache.
        const QString copy = dir.filePath(QStringLiteral("copy%1.ini").arg(++copies));
        // Nothing is flushed first, so a write that had not yet reached the disk would be missing
        // from the copy. An ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QFile::copy(UserDefaults::standard().storagePath(), copy));
        return copy;
    }

    // Further calls copy the latest copy, so a removal made after one call is seen after the next.
    UserDefaults& reopened()
    {
        UserDefaults::setStoragePathForTesting(copyOnDisk());
        return UserDefaults::standard();
    }

    QTemporaryDir dir;
    int copies = 0;
};

TEST_F(UserDefaultsTest, WritesThroughToDiskAtOnce)
{
    // The value comes first, then the key.
    UserDefaults::standard().setObject(QStringLiteral("13800000000"), QStringLiteral("userName"));
    {
        // Read with plain QSettings, so the check does not depend on how UserDefaults itself
        // reads.
        QSettings other(copyOnDisk(), QSettings::IniFormat);
        EXPECT_EQ(other.value(QStringLiteral("userName")).toString(), QStringLiteral("13800000000"));
    }

    UserDefaults::standard().removeObjectForKey(QStringLiteral("userName"));
    // A second copy is needed, as the first was taken before the removal.
    QSettings other(copyOnDisk(), QSettings::IniFormat);
    EXPECT_FALSE(other.contains(QStringLiteral("userName")));
}

TEST_F(UserDefaultsTest, NullOrInvalidValueRemovesTheKey)
{
    // Two different kinds of nothing: the first variant is invalid, the second is valid but holds
    // a null pointer.
    const QVariant removers[] = {QVariant(), QVariant::fromValue(nullptr)};
    for (const QVariant& remover : removers) {
        // Stored first so that there is something to remove; otherwise the checks would pass
        // without any removal.
        UserDefaults::standard().setObject(QStringLiteral("x"), QStringLiteral("CHECKCODE"));
        UserDefaults::standard().setObject(remover, QStringLiteral("CHECKCODE"));

        UserDefaults& store = reopened();
        EXPECT_FALSE(store.contains(QStringLiteral("CHECKCODE")));
        EXPECT_FALSE(store.objectForKey(QStringLiteral("CHECKCODE")).isValid());
        // A null and an empty QString compare equal, so this checks only that no text comes back.
        EXPECT_EQ(store.stringForKey(QStringLiteral("CHECKCODE")), QString());
    }
}

// An ini file holds text, so types are easily lost: "1" must not return as a number, a list of one
// text not as the text alone, and "@Variant(x)" not be taken for the encoding QSettings uses
// itself.
TEST_F(UserDefaultsTest, ValuesComeBackWithTheirExactTypes)
{
    const QVariantMap cartype{{QStringLiteral("BRAND"), QStringLiteral("大众")},
                              {QStringLiteral("SERIES"), QString()},
                              {QStringLiteral("PRICE"), QStringLiteral("12.50")}};
    const struct
    {
        const char* name;
        QVariant value;
    } cases[] = {
        {"digit text", QStringLiteral("1")},
        {"empty text", QString("")},
        {"text with comma", QStringLiteral("a, b")},
        {"text with leading at", QStringLiteral("@Variant(x)")},
        {"text with outer spaces", QStringLiteral("  padded  ")},
        {"text with line break", QStringLiteral("one\ntwo")},
        {"chinese text", QStringLiteral("陕西 西安")},
        {"list of texts", QVariantList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")}},
        {"one-element list", QVariantList{QStringLiteral("only")}},
        {"empty list", QVariantList{}},
        {"list of dictionaries",
         QVariantList{QVariantMap{{QStringLiteral("address"), QStringLiteral("钟楼")}},
                      QVariantMap{{QStringLiteral("address"), QStringLiteral("大雁塔")}}}},
        {"dictionary", cartype},
        {"nested dictionary",
         QVariantMap{{QStringLiteral("inner"), cartype},
                     {QStringLiteral("list"), QVariantList{1, QStringLiteral("2")}}}},
        {"integer", 42},
        {"real", 0.25},
        {"flag", true},
        {"date", QDateTime(QDate(2016, 3, 1), QTime(15, 4, 5))},
    };
    // All values are written before any is read, so they also have to live side by side in one
    // file.
    for (const auto& c : cases)
        UserDefaults::standard().setObject(c.value, QString::fromUtf8(c.name));

    UserDefaults& store = reopened();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariant read = store.objectForKey(QString::fromUtf8(c.name));
        // Compared separately because QVariant treats equal numbers of different types as equal:
        // 42 read back as a real would pass the next check.
        EXPECT_EQ(read.typeId(), c.value.typeId());
        EXPECT_EQ(read, c.value);
    }
}

TEST_F(UserDefaultsTest, AnyTextIsOneKey)
{
    // QSettings takes "/" as a group separator and "General" as a special section, and would
    // shorten "a//b" to "a/b". "50%2F" looks like an escaped slash, and the last few contain signs
    // with a meaning in ini files.
    const QStringList keys{QStringLiteral("a/b"),        QStringLiteral("/lead"),  QStringLiteral("trail/"),
                           QStringLiteral("a//b"),       QStringLiteral("a\\b"),   QStringLiteral("50%2F"),
                           QStringLiteral("导航/历史"),  QStringLiteral("中文键"), QStringLiteral("General"),
                           QStringLiteral("with space"), QStringLiteral("a=b"),    QStringLiteral("[x]"),
                           QStringLiteral("#hash"),      QStringLiteral(";semi")};
    // Each value names its key, so two keys that fell together would show up as a wrong value.
    for (const QString& key : keys)
        UserDefaults::standard().setObject(QStringLiteral("value of ") + key, key);

    UserDefaults& store = reopened();
    for (const QString& key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(store.contains(key));
        EXPECT_EQ(store.stringForKey(key), QStringLiteral("value of ") + key);
    }
    // A "/" must not have made groups or merged keys.
    for (const QString& absent :
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("lead"), QStringLiteral("导航")})
        EXPECT_FALSE(store.contains(absent)) << absent.toStdString();

    store.removeObjectForKey(QStringLiteral("a/b"));
    UserDefaults& afterRemoval = reopened();
    EXPECT_FALSE(afterRemoval.contains(QStringLiteral("a/b")));
    // The two keys differ only by a slash, so removing one must not take the other along.
    EXPECT_TRUE(afterRemoval.contains(QStringLiteral("a//b")));
}

TEST_F(UserDefaultsTest, TypedReadersGiveEmptyValuesForMissingOrOtherTypes)
{
    UserDefaults& store = UserDefaults::standard();
    store.setObject(QVariantList{QStringLiteral("x")}, QStringLiteral("list"));
    store.setObject(QStringLiteral("text"), QStringLiteral("text"));
    store.setObject(true, QStringLiteral("flag"));

    // A list is not turned into text, not even when it holds a single text.
    EXPECT_EQ(store.stringForKey(QStringLiteral("list")), QString());
    EXPECT_EQ(store.stringForKey(QStringLiteral("missing")), QString());
    // The reverse case: text read as a dictionary gives an empty one.
    EXPECT_TRUE(store.dictionaryForKey(QStringLiteral("text")).isEmpty());
    EXPECT_TRUE(store.arrayForKey(QStringLiteral("missing")).isEmpty());
    EXPECT_EQ(store.arrayForKey(QStringLiteral("list")), QVariantList{QStringLiteral("x")});
    EXPECT_TRUE(store.boolForKey(QStringLiteral("flag")));
    EXPECT_FALSE(store.boolForKey(QStringLiteral("missing")));
}

} // namespace

// The file holds the session keys: no one but its owner may read it, however it came to be.
TEST_F(UserDefaultsTest, TheFileIsReadableByItsOwnerOnly)
{
    // The test below uses this as a mask: a single one of these bits makes the result non-zero and
    // fails it.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // Lies in a directory that does not exist yet, so the store has to create both directory and
    // file.
    const QString fresh = dir.filePath(QStringLiteral("fresh/defaults.ini"));
    const QString wide = dir.filePath(QStringLiteral("wide.ini"));
    {
        QFile old(wide);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[General]\nCHECKCODE=from-an-earlier-version\n");
    }
    // Set explicitly, because the rights of a newly created file depend on the process's umask.
    ASSERT_TRUE(QFile::setPermissions(
        wide, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));

    for (const QString& path : {fresh, wide}) {
        SCOPED_TRACE(path.toStdString());
        UserDefaults::setStoragePathForTesting(path);
        // Checked before a value is stored, so an existing open file must be narrowed when the
        // store is pointed at it and not only at the next write.
        EXPECT_FALSE(QFileInfo(path).permissions() & others) << "before the first write";
        UserDefaults::standard().setObject(QStringLiteral("a1b2c3"), QStringLiteral("CHECKCODE"));
        // Removing a key that is not there must not loosen the rights either.
        UserDefaults::standard().removeObjectForKey(QStringLiteral("missing"));
        const QFile::Permissions rights = QFileInfo(path).permissions();
        EXPECT_TRUE(rights & QFile::ReadOwner);
        EXPECT_TRUE(rights & QFile::WriteOwner);
        EXPECT_FALSE(rights & others);
        // In the wide file this also shows that the new value replaced the one already there.
        EXPECT_EQ(UserDefaults::standard().stringForKey(QStringLiteral("CHECKCODE")), QStringLiteral("a1b2c3"));
    }
}
