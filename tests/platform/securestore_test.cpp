#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>
#include <qt6keychain/keychain.h>

using platform::SecureStore;
using platform::UserDefaults;

namespace {

QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

// Runs against the real Secret Service of the test session (scripts/test.sh starts one), each run
// under a service name of its own so runs never see each other's entries.
class SecureStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session; run under scripts/test.sh";
        service = QStringLiteral("mingcheng-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        SecureStore::setServiceNameForTesting(service);
        ASSERT_TRUE(dir.isValid());
        UserDefaults::setStoragePathForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        g_warnings.clear();
        previousHandler = qInstallMessageHandler(collectWarnings);
    }

    void TearDown() override
    {
        if (!service.isEmpty()) {
            qInstallMessageHandler(previousHandler);
            SecureStore::setServiceNameForTesting(service);
            for (const QString& key : {QStringLiteral("passwd"), QStringLiteral("circlePwd")})
                SecureStore::shared().removeSecret(key);
        }
    }

    // A store with an empty cache, so the answer has to come from the keyring.
    SecureStore& fresh()
    {
        SecureStore::setServiceNameForTesting(service);
        return SecureStore::shared();
    }

    QString service;
    QTemporaryDir dir;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(SecureStoreTest, SecretsLiveInTheKeyringAcrossStores)
{
    const QString password = QStringLiteral("Pa55-西安-%1").arg(QUuid::createUuid().toString());
    SecureStore::shared().setSecret(QStringLiteral("passwd"), password);
    SecureStore::shared().setSecret(QStringLiteral("circlePwd"), QStringLiteral("forum"));
    ASSERT_FALSE(SecureStore::shared().usesMemoryFallback()) << g_warnings.join(u'\n').toStdString();

    EXPECT_EQ(fresh().secret(QStringLiteral("passwd")), password);
    EXPECT_EQ(fresh().secret(QStringLiteral("circlePwd")), QStringLiteral("forum"));
    EXPECT_EQ(fresh().secret(QStringLiteral("missing")), std::nullopt);

    fresh().setSecret(QStringLiteral("passwd"), QStringLiteral("changed"));
    EXPECT_EQ(fresh().secret(QStringLiteral("passwd")), QStringLiteral("changed"));

    fresh().removeSecret(QStringLiteral("passwd"));
    EXPECT_EQ(SecureStore::shared().secret(QStringLiteral("passwd")), std::nullopt);
    EXPECT_EQ(fresh().secret(QStringLiteral("passwd")), std::nullopt);
    fresh().removeSecret(QStringLiteral("passwd"));  // removing what is gone is fine

    EXPECT_FALSE(SecureStore::shared().usesMemoryFallback());
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
}

TEST_F(SecureStoreTest, ReadsAreAnsweredFromTheCache)
{
    SecureStore::shared().setSecret(QStringLiteral("passwd"), QStringLiteral("cached"));
    ASSERT_EQ(fresh().secret(QStringLiteral("passwd")), QStringLiteral("cached"));

    // Delete the entry behind the store's back: the store still answers from memory.
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(QStringLiteral("passwd"));
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();

    EXPECT_EQ(SecureStore::shared().secret(QStringLiteral("passwd")), QStringLiteral("cached"));
    EXPECT_EQ(fresh().secret(QStringLiteral("passwd")), std::nullopt);
}

TEST_F(SecureStoreTest, NeverWrittenToASettingsFile)
{
    const QString password = QStringLiteral("never-in-clear-%1").arg(QUuid::createUuid().toString());
    UserDefaults::standard().setObject(QStringLiteral("13800000000"), QStringLiteral("userName"));
    SecureStore::shared().setSecret(QStringLiteral("passwd"), password);

    // The app's key-value store, and the default settings file a keychain library would fall back to.
    QSettings fallbackFile;
    fallbackFile.sync();
    for (const QString& file : {UserDefaults::standard().storagePath(), fallbackFile.fileName()}) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(f.readAll().contains(password.toUtf8())) << file.toStdString();
        }
    }
}

TEST_F(SecureStoreTest, WithoutTheKeyringSecretsStayInMemoryWithOneWarning)
{
    const QString password = QStringLiteral("memory-only-secret");
    SecureStore::forceMemoryFallbackForTesting();
    SecureStore& store = SecureStore::shared();
    store.setSecret(QStringLiteral("passwd"), password);
    store.setSecret(QStringLiteral("circlePwd"), QStringLiteral("forum"));
    EXPECT_EQ(store.secret(QStringLiteral("passwd")), password);
    store.removeSecret(QStringLiteral("passwd"));
    EXPECT_EQ(store.secret(QStringLiteral("passwd")), std::nullopt);
    EXPECT_EQ(store.secret(QStringLiteral("never set")), std::nullopt);

    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(store.usesMemoryFallback());
    EXPECT_FALSE(g_warnings.first().contains(password));
    // Nothing reached the keyring.
    EXPECT_EQ(fresh().secret(QStringLiteral("circlePwd")), std::nullopt);
}

}  // namespace
