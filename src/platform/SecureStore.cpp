/*
 * Answers secrets from a map in memory and carries changes to the desktop keyring behind it, one
 * job at a time. Setting or removing a secret updates the map at once and queues a job; loading
 * queues reads for keys the map does not know yet. Each answer is recorded, releases the loads
 * whose keys are now known, and starts the next job. When a job fails, the store drops its queue
 * and carries on from the map alone.
 */
#include "platform/SecureStore.h"

#include <QCoreApplication>
#include <QObject>
#include <qt6keychain/keychain.h>

namespace platform {

namespace {

// qtkeychain over the desktop's Secret Service, never its clear-text fallback.
class SystemKeyring : public SecureStore::Keyring
{
public:
    void read(const QString& service, const QString& key, Answer answer) override
    {
        auto* job = new QKeychain::ReadPasswordJob(service);
        job->setKey(key);
        start(job, std::move(answer));
    }

    void write(const QString& service, const QString& key, const QString& value, Answer answer) override
    {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(value);
        start(job, std::move(answer));
    }

    void remove(const QString& service, const QString& key, Answer answer) override
    {
        auto* job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        start(job, std::move(answer));
    }

private:
    // The job deletes itself after finishing, so text and error are copied into the queued call,
    // which runs when the job may be gone.
    static void start(QKeychain::Job* job, Answer answer)
    {
        QObject::connect(job, &QKeychain::Job::finished, job, [answer = std::move(answer)](QKeychain::Job* done) {
            Outcome outcome = Outcome::Failed;
            // A missing entry is kept apart from a failure because the store accepts it for reads
            // and removals, while a failure ends use of the keyring.
            if (done->error() == QKeychain::NoError)
                outcome = Outcome::Done;
            else if (done->error() == QKeychain::EntryNotFound)
                outcome = Outcome::NotFound;
            QString text;
            if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
                text = read->textData();
            const QString error = QStringLiteral("error %1: %2").arg(int(done->error())).arg(done->errorString());
            // Some failures are reported from inside start(); the store hears every answer later.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [answer, outcome, text, error] { answer(outcome, text, error); },
                Qt::QueuedConnection);
        });
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->start();
    }
};

// Replacing the held store destroys the old one, so a reference obtained earlier from shared()
// must not be used afterwards.
std::unique_ptr<SecureStore>& instance()
{
    static std::unique_ptr<SecureStore> store;
    return store;
}

} // namespace

// self_ lives exactly as long as the store unless briefly locked; callbacks hold it weakly and
// drop answers that arrive after destruction.
SecureStore::SecureStore(const QString& serviceName, std::unique_ptr<Keyring> keyring)
    : serviceName_(serviceName)
    , keyring_(std::move(keyring))
    , self_(std::make_shared<SecureStore*>(this))
{
}

SecureStore::~SecureStore() = default;

SecureStore& SecureStore::shared()
{
    auto& store = instance();
    if (!store)
        store.reset(new SecureStore(QStringLiteral("mingcheng"), std::make_unique<SystemKeyring>()));
    return *store;
}

void SecureStore::setServiceNameForTesting(const QString& serviceName)
{
    instance().reset(new SecureStore(serviceName, std::make_unique<SystemKeyring>()));
}

void SecureStore::setKeyringForTesting(std::unique_ptr<Keyring> keyring)
{
    // Copied first, because the reset below destroys the store that holds the name.
    const QString service = shared().serviceName();
    instance().reset(new SecureStore(service, std::move(keyring)));
}

void SecureStore::forceMemoryFallbackForTesting()
{
    // Memory mode makes every key count as loaded, so settling afterwards releases all waiting
    // loads.
    shared().switchToMemory(QStringLiteral("the keyring is switched off"));
    shared().settleWaiters();
}

bool SecureStore::usesMemoryFallback() const
{
    return memoryOnly_;
}

bool SecureStore::isSyncing() const
{
    return inFlight_ || !queue_.isEmpty();
}

QString SecureStore::serviceName() const
{
    return serviceName_;
}

void SecureStore::setSecret(const QString& key, const QString& value)
{
    view_.insert(key, value);
    enqueue({Job::Kind::Write, key, value});
}

void SecureStore::removeSecret(const QString& key)
{
    // An empty entry, unlike an erased one, records that the key is known to be absent, so a read
    // still on its way cannot bring the old value back.
    view_.insert(key, std::nullopt);
    enqueue({Job::Kind::Remove, key, {}});
}

std::optional<QString> SecureStore::secret(const QString& key) const
{
    // Gives nothing both for an absent secret and for one not loaded yet; isLoaded() tells them
    // apart.
    return view_.value(key);
}

bool SecureStore::isLoaded(const QString& key) const
{
    return memoryOnly_ || view_.contains(key);
}

// Calls done before returning if every key is already known, otherwise once the last missing one
// is. If a context was given and has been destroyed by then, done is skipped.
void SecureStore::load(const QStringList& keys, QObject* context, std::function<void()> done)
{
    QStringList missing;
    for (const QString& key : keys)
        if (!isLoaded(key))
            missing << key;
    if (missing.isEmpty()) {
        if (done)
            done();
        return;
    }
    // Registered before the reads are queued, so that even an answer given immediately finds the
    // waiter.
    waiters_.append({missing, context, context != nullptr, std::move(done)});
    for (const QString& key : missing)
        enqueue({Job::Kind::Read, key, {}});
}

void SecureStore::enqueue(Job job)
{
    if (memoryOnly_)
        return;
    if (job.kind == Job::Kind::Read) {
        // One read of a key at a time is enough.
        if (inFlight_ && inFlight_->kind == Job::Kind::Read && inFlight_->key == job.key)
            return;
        for (const Job& waiting : std::as_const(queue_))
            if (waiting.key == job.key)
                return;
    } else {
        // Only the last change of a key matters, and it makes a waiting read of it moot.
        queue_.removeIf([&](const Job& waiting) { return waiting.key == job.key; });
    }
    queue_.append(std::move(job));
    next();
}

void SecureStore::next()
{
    if (inFlight_ || memoryOnly_ || queue_.isEmpty())
        return;
    const Job job = queue_.takeFirst();
    // Set before the keyring is called; set afterwards, it would stay occupied if the answer came
    // from inside the call, and the queue would stall.
    inFlight_ = job;
    std::weak_ptr<SecureStore*> self = self_;
    auto answer = [self, job](Keyring::Outcome outcome, const QString& text, const QString& error) {
        if (const std::shared_ptr<SecureStore*> store = self.lock())
            (*store)->answered(job, outcome, text, error);
    };
    switch (job.kind) {
    case Job::Kind::Read:
        keyring_->read(serviceName_, job.key, std::move(answer));
        break;
    case Job::Kind::Write:
        keyring_->write(serviceName_, job.key, job.value, std::move(answer));
        break;
    case Job::Kind::Remove:
        keyring_->remove(serviceName_, job.key, std::move(answer));
        break;
    }
}

void SecureStore::answered(const Job& job, Keyring::Outcome outcome, const QString& text, const QString& error)
{
    inFlight_.reset();
    // Removing an entry that does not exist has reached its goal, and reading one just finds no
    // secret; only a write cannot accept "not found".
    const bool failed = outcome == Keyring::Outcome::Failed
        || (outcome == Keyring::Outcome::NotFound && job.kind == Job::Kind::Write);
    if (failed) {
        switchToMemory(error);
    } else if (job.kind == Job::Kind::Read && !view_.contains(job.key)) {
        // A change made while the read was on its way is newer than what the keyring had.
        view_.insert(job.key, outcome == Keyring::Outcome::Done ? std::optional<QString>(text) : std::nullopt);
    }
    // A callback run by settleWaiters() may replace the shared store and so destroy this one;
    // members may be touched again only if self_ survived.
    const std::weak_ptr<SecureStore*> alive = self_;
    settleWaiters();
    if (!alive.expired())
        next();
}

void SecureStore::settleWaiters()
{
    // Ready waiters leave the list before any callback runs, since a callback may call load() and
    // change waiters_. The loop below uses only the local list, so it also survives the store's
    // destruction.
    QList<Waiter> ready;
    waiters_.removeIf([&](const Waiter& waiter) {
        for (const QString& key : waiter.keys)
            if (!isLoaded(key))
                return false;
        ready.append(waiter);
        return true;
    });
    for (const Waiter& waiter : std::as_const(ready))
        if (waiter.done && !(waiter.hasContext && !waiter.context))
            waiter.done();
}

void SecureStore::switchToMemory(const QString& reason)
{
    if (memoryOnly_)
        return;
    memoryOnly_ = true;
    // Unsent changes are dropped here, but their values stay readable because view_ is kept.
    queue_.clear();
    qWarning("SecureStore: no Secret Service available (%s); secrets are kept in memory for this run only",
             qPrintable(reason));
}

} // namespace platform
