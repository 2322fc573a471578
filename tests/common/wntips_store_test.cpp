/*
 * Checks where WNTips puts what it is asked to keep: plain values in the settings file, the two
 * password keys in the credential store, and a generated identifier in the settings file. Those
 * tests save through WNTips and then look behind it, reading UserDefaults, SecureStore or the raw
 * file, so a value in the wrong place shows up. A second fixture opens a real window, lets WNTips
 * raise its alert there, finds the widgets by their text and taps them. The last test covers the
 * length limit on server text and needs no fixture.
 */
#include "common/WNTips.h"
#include "platform/AlertView.h"
#include "platform/Animation.h"
#include "platform/ScrollGestures.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

using platform::SecureStore;
using platform::UserDefaults;

namespace {

const QString kPasswd = QStringLiteral("passwd");
const QString kCirclePwd = QStringLiteral("circlePwd");

// A fresh settings file per test; secrets under a service name of this run's own, in the real
// Secret Service when the session has one (scripts/test.sh starts it), else in memory.
class WNTipsStoreTest : public ::testing::Test
{
protected:
    // Both stores are redirected before a test body saves anything; a save made earlier would go
    // to whatever place was in force then.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        UserDefaults::setStoragePathForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        SecureStore::setServiceNameForTesting(QStringLiteral("mingcheng-test-tips-")
                                              + QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            SecureStore::forceMemoryFallbackForTesting();
    }

    // The temporary directory takes the settings file with it, but secrets in a real Secret
    // Service outlive the process, so they are removed by key. A test that stores a secret under a
    // third key must add it here.
    void TearDown() override
    {
        SecureStore::shared().removeSecret(kPasswd);
        SecureStore::shared().removeSecret(kCirclePwd);
    }

    // The raw bytes on disk, bypassing UserDefaults. A file that cannot be opened reads as empty,
    // so a check that something is absent also needs one that something is present.
    QByteArray settingsFile() const
    {
        QFile file(UserDefaults::standard().storagePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // GoogleTest builds a new fixture object for each test, so this directory is new each time and
    // is deleted with the object.
    QTemporaryDir dir;
};

TEST_F(WNTipsStoreTest, ValuesRoundTripAndNilRemoves)
{
    const QVariantMap carType = {{QStringLiteral("BRAND"), QStringLiteral("宝马")},
                                 {QStringLiteral("PRICE"), QStringLiteral("32.50")}};
    // A string, a map and a list, as each must come back as an equal QVariant. The list repeats
    // "1" to show that duplicates survive.
    const QVariant values[] = {QStringLiteral("13800000000"), carType,
                               QVariantList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")}};
    for (const QVariant& value : values) {
        WNTips::saveUserDefaults(value, QStringLiteral("key"));
        EXPECT_EQ(WNTips::loadUserDefaults(QStringLiteral("key")), value);
        EXPECT_FALSE(WNTips::nullOfUserDefaults(QStringLiteral("key")));
        // Written through: a second reader of the same file sees it at once.
        EXPECT_TRUE(
            QSettings(UserDefaults::standard().storagePath(), QSettings::IniFormat).contains(QStringLiteral("key")));
    }

    // Two forms of nil: a default QVariant is invalid, while one holding nullptr is valid but
    // null. Both must remove the key.
    for (const QVariant& nil : {QVariant(), QVariant::fromValue(nullptr)}) {
        // Puts a value back in each round, so that the nil save has something to remove.
        WNTips::saveUserDefaults(QStringLiteral("x"), QStringLiteral("key"));
        WNTips::saveUserDefaults(nil, QStringLiteral("key"));
        EXPECT_FALSE(WNTips::loadUserDefaults(QStringLiteral("key")).isValid());
        EXPECT_TRUE(WNTips::nullOfUserDefaults(QStringLiteral("key")));
        EXPECT_FALSE(UserDefaults::standard().contains(QStringLiteral("key")));
    }
    EXPECT_TRUE(WNTips::nullOfUserDefaults(QStringLiteral("never saved")));
    // A null QString still counts as a value here, unlike the nil variants above.
    EXPECT_FALSE(WNTips::nullOfJudgment(QString()));
}

TEST_F(WNTipsStoreTest, PasswordsGoToTheCredentialStoreOnly)
{
    // A random password cannot match anything else in the file, and being plain ASCII it would
    // appear there unescaped if it were written.
    const QString password = QStringLiteral("secret-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Gives the settings file some content. The check after the loop finds this number, which
    // proves that the searches for the password read a real file and not an empty result.
    WNTips::saveUserDefaults(QStringLiteral("13800000000"), QStringLiteral("userName"));
    for (const QString& key : {kPasswd, kCirclePwd}) {
        SCOPED_TRACE(key.toStdString());
        WNTips::saveUserDefaults(password, key);
        EXPECT_EQ(WNTips::loadUserDefaults(key).toString(), password);
        EXPECT_EQ(SecureStore::shared().secret(key), password);
        EXPECT_FALSE(UserDefaults::standard().contains(key));
        EXPECT_FALSE(settingsFile().contains(password.toUtf8()));

        WNTips::saveUserDefaults(QVariant(), key);
        EXPECT_TRUE(WNTips::nullOfUserDefaults(key));
        // Removal must leave no entry at all: nullopt, not an empty string.
        EXPECT_EQ(SecureStore::shared().secret(key), std::nullopt);
    }
    EXPECT_TRUE(settingsFile().contains("13800000000"));
}

TEST_F(WNTipsStoreTest, DeviceIdentifierIsMadeOnceAndKept)
{
    const QString first = WNTips::getMacaddress();
    EXPECT_FALSE(QUuid::fromString(first).isNull()) << first.toStdString();
    // 32 hex digits and 4 hyphens; with braces it would be 38.
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(WNTips::getMacaddress(), first);
    EXPECT_TRUE(settingsFile().contains(first.toUtf8()));

    // The identifier belongs to the settings file: pointing UserDefaults at a new, empty one
    // stands for another device and yields a different value.
    UserDefaults::setStoragePathForTesting(dir.filePath(QStringLiteral("other-device.ini")));
    EXPECT_NE(WNTips::getMacaddress(), first);
}

// ---------------------------------------------------------------------------------------------
class SubmitTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With animations off, the alert can be checked right after it is shown or tapped, with no
        // waiting.
        platform::Animation::setEnabled(false);
        window.resize(375, 667);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Looks only among the descendants of the test window, so a tip is found only if it was
    // attached there. Hidden widgets are skipped and the text must match exactly.
    QList<QWidget*> visibleWithText(const QString& text) const
    {
        QList<QWidget*> found;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            auto* label = qobject_cast<QLabel*>(w);
            auto* button = qobject_cast<QAbstractButton*>(w);
            if ((label && label->text() == text) || (button && button->text() == text))
                found.append(w);
        }
        return found;
    }

    QWidget window;
};

TEST_F(SubmitTipTest, ShowsTipMessageAndOneButtonThatCloses)
{
    const QString message = QStringLiteral("这个看起来不像是一个手机号码");
    // QPointer turns null when the alert is destroyed, which is how the test sees that closing
    // also deletes it.
    QPointer<platform::AlertView> alert = WNTips::showSubmitTipView(message);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->numberOfButtons(), 1);
    ASSERT_EQ(visibleWithText(QStringLiteral("提示")).size(), 1);
    ASSERT_EQ(visibleWithText(message).size(), 1);
    const QList<QWidget*> buttons = visibleWithText(QStringLiteral("知道了"));
    ASSERT_EQ(buttons.size(), 1);

    gestures::tap(buttons.first());
    // No event loop runs here, so a deleteLater() would stay pending; this delivers the deferred
    // deletions now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alert.isNull());
    EXPECT_TRUE(visibleWithText(message).isEmpty());
}

TEST_F(SubmitTipTest, CallerCanTakeTheTap)
{
    struct Delegate : platform::AlertViewDelegate
    {
        void alertViewClickedButtonAtIndex(platform::AlertView*, int index) override { taps.append(index); }
        QList<int> taps;
    } delegate;

    platform::AlertView* alert = WNTips::showSubmitTipView(QStringLiteral("请选择车型"));
    // The delegate is set after the alert is already showing, which is early enough because the
    // tap comes later.
    alert->setDelegate(&delegate);
    const QList<QWidget*> buttons = visibleWithText(QStringLiteral("知道了"));
    ASSERT_EQ(buttons.size(), 1);
    gestures::tap(buttons.first());
    // The only button has index 0, and the one-element list also shows that a single tap is
    // reported once.
    EXPECT_EQ(delegate.taps, QList<int>{0});
}

} // namespace

// A server's text bound for the settings file is held to a length, never cutting a character in two.
TEST(WNTipsServerText, IsHeldToALengthAtAWholeCharacter)
{
    // The limit counts UTF-16 units. In the last case the units before index most - 1 are 'a', and
    // the surrogate pair sits at most - 1 and most; cutting at most would keep half of it, so the
    // stored text is one unit shorter than the limit.
    constexpr int most = WNTips::kMaxStoredServerTextLength;
    const QString han(most + 10, QChar(u'车'));
    const QString astral = QString(most - 1, u'a') + QStringLiteral("𠀀tail"); // a pair across the cut
    const struct
    {
        const char* name;
        QString text;
        QString stored;
    } cases[] = {
        {"short", QStringLiteral("大众"), QStringLiteral("大众")},
        {"exactly the bound", QString(most, u'x'), QString(most, u'x')},
        {"longer", han, han.left(most)},
        {"pair across the cut", astral, QString(most - 1, u'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WNTips::storableServerText(c.text), c.stored);
    }
}
