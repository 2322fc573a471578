/*
 * Points the process at a session bus that does not exist, then drives the shared store through
 * set, read, remove and load. Reads must be right at once, both before the keyring's refusal
 * arrives through the event loop and after it. The environment and test names are set before the
 * first call to shared(), and the temporary directory takes in whatever is written, so the closing
 * scan can search it.
 */
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using platform::SecureStore;

namespace {

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

// A machine where no Secret Service answers: this process talks to a bus that does not exist.
TEST(SecureStoreWithoutSecretService, KeepsSecretsInMemoryAndWarnsOnce)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mingcheng-test-bus");
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    platform::UserDefaults::setStoragePathForTesting(home.filePath(QStringLiteral("defaults.ini")));
    SecureStore::setServiceNameForTesting(QStringLiteral("mingcheng-test-nobus"));
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);

    // An unusual string, so a match in a warning or a file can only be the secret itself.
    const QString password = QStringLiteral("no-bus-secret-7731");
    SecureStore& store = SecureStore::shared();
    store.setSecret(QStringLiteral("passwd"), password);
    EXPECT_EQ(store.secret(QStringLiteral("passwd")), password);
    store.setSecret(QStringLiteral("circlePwd"), password);
    EXPECT_EQ(store.secret(QStringLiteral("absent")), std::nullopt);
    store.removeSecret(QStringLiteral("circlePwd"));
    EXPECT_EQ(store.secret(QStringLiteral("circlePwd")), std::nullopt);
    // The keyring's refusal comes from the event loop; the view never waited for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.isSyncing(); }, 5000));
    EXPECT_EQ(store.secret(QStringLiteral("passwd")), password);
    bool loaded = false;
    // The callback has to run inside load(): the flag is checked on the next line with no event
    // loop in between.
    store.load({QStringLiteral("absent")}, nullptr, [&] { loaded = true; });
    EXPECT_TRUE(loaded);
    EXPECT_EQ(store.secret(QStringLiteral("absent")), std::nullopt);
    // Put back before the ASSERTs below, because a failing ASSERT returns from the test and would
    // leave the collector installed.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(store.usesMemoryFallback());
    ASSERT_EQ(g_warnings.size(), 1) << g_warnings.join(u'\n').toStdString();
    EXPECT_FALSE(g_warnings.first().contains(password));

    // Nothing was written anywhere in the clear.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(password.toUtf8())) << f.fileName().toStdString();
    }
}

} // namespace
