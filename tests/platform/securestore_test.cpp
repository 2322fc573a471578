/*
 * Tests the store in two ways: over a scripted keyring that holds each call until the test answers
 * it, and over the real Secret Service. In the first group the fixture and the keyring share one
 * State, so a test can look at the calls sent, answer or refuse the oldest, and check what the
 * store says at each point between. In the second group, setting the service name again gives a
 * store with an empty view, which forces the next load to go to the keyring. Both groups collect
 * Qt warnings in one list, emptied in each SetUp.
 */
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>
#include <qt6keychain/keychain.h>

using platform::SecureStore;
using platform::UserDefaults;

namespace {

// A global because a Qt message handler is a plain function pointer and cannot carry a capture.
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

// A keyring that answers only when the test says, as a keyring waiting on its unlock prompt does.
class PromptingKeyring : public SecureStore::Keyring
{
public:
    // One request that has not been answered. Reads and removals both leave value empty, so isRead
    // is what tells them apart; a value is present just for writes.
    struct Call
    {
        QString what; // "read a", "write a=1", "remove a"
        QString key;
        std::optional<QString> value;
        bool isRead = false;
        Answer answer;
    };
    // The keyring's contents and its record of calls. calls keeps the texts of answered requests
    // too, while waiting holds just the open ones.
    struct State
    {
        QHash<QString, QString> entries;
        QList<Call> waiting;
        QStringList calls;
        // The highest length waiting has reached. It stays at 1 if the store holds back each call
        // until the one before is answered.
        int mostWaiting = 0;
    };

    explicit PromptingKeyring(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }

    void read(const QString&, const QString& key, Answer answer) override
    {
        add({QStringLiteral("read ") + key, key, std::nullopt, true, std::move(answer)});
    }
    void write(const QString&, const QString& key, const QString& value, Answer answer) override
    {
        add({QStringLiteral("write %1=%2").arg(key, value), key, value, false, std::move(answer)});
    }
    void remove(const QString&, const QString& key, Answer answer) override
    {
        add({QStringLiteral("remove ") + key, key, std::nullopt, false, std::move(answer)});
    }

    // The person answers the prompt: the oldest call takes effect (or fails) and is answered.
    static void answer(State& state, bool fail = false)
    {
        // A fatal assertion returns from this function alone, which is why the function must
        // return void and why the caller carries on after a failure.
        ASSERT_FALSE(state.waiting.isEmpty());
        // Taken off the list before it is answered. The store sends its next call from inside the
        // answer, which appends to this same list; with the old call still there, mostWaiting
        // would reach 2 and break the one-at-a-time check.
        const Call call = state.waiting.takeFirst();
        if (fail) {
            // A refusal leaves entries as they were, so a failed write can be told from one that
            // landed.
            call.answer(Outcome::Failed, {}, QStringLiteral("error 5: dismissed"));
            return;
        }
        if (call.isRead) {
            const bool found = state.entries.contains(call.key);
            // value() gives an empty string for a missing key, so the outcome, not the value, says
            // whether an entry exists.
            call.answer(found ? Outcome::Done : Outcome::NotFound, state.entries.value(call.key), {});
            return;
        }
        // Removing a key that has no entry changes nothing and is still answered with Done.
        if (call.value)
            state.entries.insert(call.key, *call.value);
        else
            state.entries.remove(call.key);
        call.answer(Outcome::Done, {}, {});
    }

private:
    void add(Call call)
    {
        m_state->calls << call.what;
        m_state->waiting << std::move(call);
        // Measured after the append, so the new call counts. The cast gives std::max two arguments
        // of the same type.
        m_state->mostWaiting = std::max(m_state->mostWaiting, int(m_state->waiting.size()));
    }

    // Shared with the fixture because the store takes the keyring itself by unique_ptr, and the
    // test still needs to reach what it records.
    std::shared_ptr<State> m_state;
};

// Each test gets a new State and a new keyring, so calls and entries start empty. Nothing moves in
// the keyring until the test calls answer() or answerAll().
class SecureStoreOverAKeyringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SecureStore::setServiceNameForTesting(QStringLiteral("mingcheng-test-prompting"));
        SecureStore::setKeyringForTesting(std::make_unique<PromptingKeyring>(keyring));
        g_warnings.clear();
        previousHandler = qInstallMessageHandler(collectWarnings);
    }

    void TearDown() override { qInstallMessageHandler(previousHandler); }

    void answerAll()
    {
        // The list is checked again on each pass because an answer can bring the store's next
        // call. Two queued changes thus take two passes, though only one call was waiting at the
        // start.
        while (!keyring->waiting.isEmpty())
            PromptingKeyring::answer(*keyring);
    }

    SecureStore& store() { return SecureStore::shared(); }

    std::shared_ptr<PromptingKeyring::State> keyring = std::make_shared<PromptingKeyring::State>();
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(SecureStoreOverAKeyringTest, ChangesAreReadAtOnceAndReachTheKeyringInOrder)
{
    // The first change goes out at once and the other four wait in the store. The last three all
    // concern "passwd", so only "third" is sent after "circlePwd": five changes become three
    // keyring calls.
    store().setSecret(QStringLiteral("passwd"), QStringLiteral("first"));
    store().setSecret(QStringLiteral("circlePwd"), QStringLiteral("forum"));
    store().setSecret(QStringLiteral("passwd"), QStringLiteral("second"));
    store().removeSecret(QStringLiteral("passwd"));
    store().setSecret(QStringLiteral("passwd"), QStringLiteral("third"));

    // Nothing has been answered, yet every change reads back and the window's loop is free.
    EXPECT_EQ(store().secret(QStringLiteral("passwd")), QStringLiteral("third"));
    EXPECT_EQ(store().secret(QStringLiteral("circlePwd")), QStringLiteral("forum"));
    EXPECT_TRUE(store().isSyncing());
    bool ticked = false;
    // A zero timer fires only if the event loop runs, so it shows that the unanswered write is not
    // blocking it.
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 1000));

    answerAll();
    EXPECT_FALSE(store().isSyncing());
    EXPECT_EQ(keyring->mostWaiting, 1) << "one keyring job at a time";
    // The superseded changes of "passwd" were never sent; the keyring ends as the view says.
    EXPECT_EQ(keyring->calls,
              (QStringList{QStringLiteral("write passwd=first"), QStringLiteral("write circlePwd=forum"),
                           QStringLiteral("write passwd=third")}));
    EXPECT_EQ(keyring->entries,
              (QHash<QString, QString>{{QStringLiteral("passwd"), QStringLiteral("third")},
                                       {QStringLiteral("circlePwd"), QStringLiteral("forum")}}));
    EXPECT_FALSE(store().usesMemoryFallback());
    EXPECT_TRUE(g_warnings.isEmpty());
}

TEST_F(SecureStoreOverAKeyringTest, ALateAnswerLandsWhereTheStoreSaysTheSecretIs)
{
    // The keyring prompts and the answer takes far longer than any wait the window could afford.
    store().setSecret(QStringLiteral("passwd"), QStringLiteral("kept"));
    // Lets the event loop run with the write unanswered: slowness alone must not count as a
    // refusal and switch the store to memory.
    QTest::qWait(50);
    EXPECT_FALSE(store().usesMemoryFallback());
    store().removeSecret(QStringLiteral("passwd")); // logout while the prompt is still up

    // The write was already sent when the removal was asked for, so it cannot be recalled. The
    // entry exists for a moment, and the store stays syncing until the removal has been answered
    // as well.
    PromptingKeyring::answer(*keyring); // the late write lands...
    EXPECT_TRUE(keyring->entries.contains(QStringLiteral("passwd")));
    EXPECT_TRUE(store().isSyncing());
    PromptingKeyring::answer(*keyring); // ...and the removal made after it follows
    EXPECT_FALSE(keyring->entries.contains(QStringLiteral("passwd")));
    EXPECT_EQ(store().secret(QStringLiteral("passwd")), std::nullopt);
    EXPECT_FALSE(store().isSyncing());
}

TEST_F(SecureStoreOverAKeyringTest, AFailedAnswerKeepsEverythingAfterItInMemory)
{
    store().setSecret(QStringLiteral("passwd"), QStringLiteral("one"));
    store().setSecret(QStringLiteral("circlePwd"), QStringLiteral("two"));
    // Only the write of "one" had been sent. Its refusal also drops the queued write of "two" from
    // the keyring's path, yet both values must still read back from the view.
    PromptingKeyring::answer(*keyring, /*fail=*/true); // the prompt is dismissed

    EXPECT_TRUE(store().usesMemoryFallback());
    EXPECT_FALSE(store().isSyncing());
    EXPECT_TRUE(keyring->waiting.isEmpty()) << "nothing more is sent to the keyring";
    store().setSecret(QStringLiteral("passwd"), QStringLiteral("three"));
    EXPECT_TRUE(keyring->waiting.isEmpty());
    EXPECT_TRUE(keyring->entries.isEmpty());
    EXPECT_EQ(store().secret(QStringLiteral("passwd")), QStringLiteral("three"));
    EXPECT_EQ(store().secret(QStringLiteral("circlePwd")), QStringLiteral("two"));
    // One refusal gives one warning; the change made after it adds none.
    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_FALSE(g_warnings.first().contains(QStringLiteral("three")));
}

TEST_F(SecureStoreOverAKeyringTest, LoadBringsWhatAnEarlierRunKept)
{
    // Put straight into the entries, past the store, as if an earlier process had saved them.
    keyring->entries.insert(QStringLiteral("passwd"), QStringLiteral("from last run"));
    keyring->entries.insert(QStringLiteral("circlePwd"), QStringLiteral("stale"));
    // A secret not yet read and a secret that does not exist both read as nullopt; isLoaded() is
    // what separates the two.
    EXPECT_FALSE(store().isLoaded(QStringLiteral("passwd")));
    EXPECT_EQ(store().secret(QStringLiteral("passwd")), std::nullopt);

    int loads = 0;
    int orphanedLoads = 0;
    // The three keys cover three endings: "passwd" comes from the keyring, "circlePwd" is
    // overtaken by a change, and "never" is not found.
    store().load({QStringLiteral("passwd"), QStringLiteral("circlePwd"), QStringLiteral("never")}, nullptr,
                 [&] { ++loads; });
    // The second argument is the object the callback belongs to. It is deleted before the answer
    // arrives, so its callback must be dropped and orphanedLoads must stay 0.
    auto* gone = new QObject;
    store().load({QStringLiteral("passwd")}, gone, [&] { ++orphanedLoads; });
    delete gone;
    EXPECT_EQ(loads, 0) << "the keyring has not answered yet";

    // A change made while the read is on its way is newer than what the keyring had.
    store().setSecret(QStringLiteral("circlePwd"), QStringLiteral("fresh"));
    answerAll();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(orphanedLoads, 0);
    EXPECT_EQ(store().secret(QStringLiteral("passwd")), QStringLiteral("from last run"));
    EXPECT_EQ(store().secret(QStringLiteral("circlePwd")), QStringLiteral("fresh"));
    EXPECT_EQ(keyring->entries.value(QStringLiteral("circlePwd")), QStringLiteral("fresh"));
    // Not found is an answer too: the key now counts as loaded, and later loads need not ask for
    // it again.
    EXPECT_TRUE(store().isLoaded(QStringLiteral("never")));
    EXPECT_EQ(store().secret(QStringLiteral("never")), std::nullopt);
    // Both loads wanted "passwd" while its read was open, and they share that one read.
    EXPECT_EQ(keyring->calls.count(QStringLiteral("read passwd")), 1);
    // The read of "circlePwd" was still queued behind "passwd" when the new value was set, so it
    // was replaced by the write and never sent.
    EXPECT_FALSE(keyring->calls.contains(QStringLiteral("read circlePwd")));

    // Known keys load at once, without the keyring.
    store().load({QStringLiteral("passwd")}, nullptr, [&] { ++loads; });
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(keyring->waiting.isEmpty());
}

// Runs against the real Secret Service of the test session (scripts/test.sh starts one), each run
// under a service name of its own so runs never see each other's entries.
class SecureStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip returns from SetUp but TearDown still runs. service is still empty then, and
        // TearDown uses that to know there is nothing to undo.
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
            // Naming the service again brings back a store that talks to the keyring, since a test
            // may have left the shared one in memory fallback, where removals would not reach the
            // real entries.
            SecureStore::setServiceNameForTesting(service);
            // The keys these tests write. Removing one that is already gone is harmless.
            for (const QString& key : {QStringLiteral("passwd"), QStringLiteral("circlePwd")})
                SecureStore::shared().removeSecret(key);
            // Removals are only queued at first, so the event loop has to run until they are done.
            synced();
        }
    }

    // Runs the event loop until the store has no keyring work left, for up to ten seconds. A false
    // result means the time ran out.
    static bool synced()
    {
        return QTest::qWaitFor([] { return !SecureStore::shared().isSyncing(); }, 10000);
    }

    // A store with an empty view, so the answer has to come from the keyring.
    std::optional<QString> freshRead(const QString& key)
    {
        SecureStore::setServiceNameForTesting(service);
        bool loaded = false;
        SecureStore::shared().load({key}, nullptr, [&] { loaded = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 10000)) << key.toStdString();
        return SecureStore::shared().secret(key);
    }

    QString service;
    QTemporaryDir dir;
    QtMessageHandler previousHandler = nullptr;
};

} // namespace

TEST_F(SecureStoreTest, SecretsLiveInTheKeyringAcrossStores)
{
    // Chinese characters check that the text survives its encoding on the way to the keyring and
    // back, and the UUID makes the value new in each run.
    const QString password = QStringLiteral("Pa55-西安-%1").arg(QUuid::createUuid().toString());
    SecureStore::shared().setSecret(QStringLiteral("passwd"), password);
    SecureStore::shared().setSecret(QStringLiteral("circlePwd"), QStringLiteral("forum"));
    ASSERT_TRUE(synced());
    // Stops the test here if the store fell back to memory, since nothing would then be in the
    // keyring for the fresh reads to find.
    ASSERT_FALSE(SecureStore::shared().usesMemoryFallback()) << g_warnings.join(u'\n').toStdString();

    EXPECT_EQ(freshRead(QStringLiteral("passwd")), password);
    EXPECT_EQ(freshRead(QStringLiteral("circlePwd")), QStringLiteral("forum"));
    EXPECT_EQ(freshRead(QStringLiteral("missing")), std::nullopt);

    SecureStore::shared().setSecret(QStringLiteral("passwd"), QStringLiteral("changed"));
    ASSERT_TRUE(synced());
    EXPECT_EQ(freshRead(QStringLiteral("passwd")), QStringLiteral("changed"));

    SecureStore::shared().removeSecret(QStringLiteral("passwd"));
    EXPECT_EQ(SecureStore::shared().secret(QStringLiteral("passwd")), std::nullopt);
    ASSERT_TRUE(synced());
    EXPECT_EQ(freshRead(QStringLiteral("passwd")), std::nullopt);
    SecureStore::shared().removeSecret(QStringLiteral("passwd")); // removing what is gone is fine
    ASSERT_TRUE(synced());

    EXPECT_FALSE(SecureStore::shared().usesMemoryFallback());
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
}

TEST_F(SecureStoreTest, ReadsAreAnsweredFromTheView)
{
    SecureStore::shared().setSecret(QStringLiteral("passwd"), QStringLiteral("cached"));
    ASSERT_TRUE(synced());
    // Checks that the entry really is in the keyring, and leaves a store whose view was filled by
    // that read.
    ASSERT_EQ(freshRead(QStringLiteral("passwd")), QStringLiteral("cached"));

    // Delete the entry behind the store's back: the store still answers from memory.
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(QStringLiteral("passwd"));
    QEventLoop loop;
    // The job works asynchronously, so a nested loop runs until finished ends it. The job deletes
    // itself afterwards, as QKeychain jobs do by default.
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();

    EXPECT_EQ(SecureStore::shared().secret(QStringLiteral("passwd")), QStringLiteral("cached"));
    // The same key read through an empty view shows that the entry had in fact been deleted, so
    // the answer above came from memory.
    EXPECT_EQ(freshRead(QStringLiteral("passwd")), std::nullopt);
}

TEST_F(SecureStoreTest, NeverWrittenToASettingsFile)
{
    const QString password = QStringLiteral("never-in-clear-%1").arg(QUuid::createUuid().toString());
    UserDefaults::standard().setObject(QStringLiteral("13800000000"), QStringLiteral("userName"));
    SecureStore::shared().setSecret(QStringLiteral("passwd"), password);
    ASSERT_TRUE(synced());

    // The app's key-value store, and the default settings file a keychain library would fall back to.
    QSettings fallbackFile;
    fallbackFile.sync();
    for (const QString& file : {UserDefaults::standard().storagePath(), fallbackFile.fileName()}) {
        QFile f(file);
        // Neither file has to exist; one that cannot be opened is passed over.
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
    // Left in place, unlike "passwd", so that the fresh read at the end has a key that would turn
    // up if it had leaked to the keyring.
    store.setSecret(QStringLiteral("circlePwd"), QStringLiteral("forum"));
    // True with no event loop run: in memory fallback a change is complete as soon as it is made.
    EXPECT_FALSE(store.isSyncing());
    EXPECT_EQ(store.secret(QStringLiteral("passwd")), password);
    store.removeSecret(QStringLiteral("passwd"));
    EXPECT_EQ(store.secret(QStringLiteral("passwd")), std::nullopt);
    EXPECT_EQ(store.secret(QStringLiteral("never set")), std::nullopt);

    ASSERT_EQ(g_warnings.size(), 1);
    EXPECT_TRUE(store.usesMemoryFallback());
    EXPECT_FALSE(g_warnings.first().contains(password));
    // Nothing reached the keyring.
    EXPECT_EQ(freshRead(QStringLiteral("circlePwd")), std::nullopt);
}
