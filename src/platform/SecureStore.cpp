#include "platform/SecureStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <memory>

namespace platform {

namespace {

// Long enough for a keyring that has to start up, short enough that a silent bus cannot hang the app.
constexpr int kJobTimeoutMs = 5000;

std::unique_ptr<SecureStore>& instance()
{
    static std::unique_ptr<SecureStore> store;
    return store;
}

struct JobResult {
    bool finished = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// Runs a keychain job to its end in a local event loop. User input waits meanwhile, so a tap cannot
// re-enter the screen that asked.
JobResult run(QKeychain::Job* job)
{
    JobResult result;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        result.finished = true;
        result.error = done->error();
        result.errorString = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            result.text = read->textData();
        loop.quit();
    });
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->start();
    if (!result.finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return result;
}

QString describe(const JobResult& result)
{
    if (!result.finished)
        return QStringLiteral("no answer within %1 ms").arg(kJobTimeoutMs);
    return QStringLiteral("error %1: %2").arg(int(result.error)).arg(result.errorString);
}

}  // namespace

SecureStore::SecureStore(const QString& serviceName)
    : serviceName_(serviceName)
{
}

SecureStore& SecureStore::shared()
{
    auto& store = instance();
    if (!store)
        store.reset(new SecureStore(QStringLiteral("mingcheng")));
    return *store;
}

void SecureStore::setServiceNameForTesting(const QString& serviceName)
{
    instance().reset(new SecureStore(serviceName));
}

void SecureStore::forceMemoryFallbackForTesting()
{
    shared().switchToMemory(QStringLiteral("the keyring is switched off"));
}

bool SecureStore::usesMemoryFallback() const
{
    return memoryOnly_;
}

QString SecureStore::serviceName() const
{
    return serviceName_;
}

void SecureStore::switchToMemory(const QString& reason)
{
    if (memoryOnly_)
        return;
    memoryOnly_ = true;
    qWarning("SecureStore: no Secret Service available (%s); secrets are kept in memory for this run only",
             qPrintable(reason));
}

void SecureStore::setSecret(const QString& key, const QString& value)
{
    cache_.insert(key, value);
    if (memoryOnly_)
        return;
    auto* job = new QKeychain::WritePasswordJob(serviceName_);
    job->setKey(key);
    job->setTextData(value);
    const JobResult result = run(job);
    if (!result.finished || result.error != QKeychain::NoError)
        switchToMemory(describe(result));
}

std::optional<QString> SecureStore::secret(const QString& key)
{
    if (const auto cached = cache_.constFind(key); cached != cache_.constEnd())
        return *cached;
    if (memoryOnly_)
        return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(serviceName_);
    job->setKey(key);
    const JobResult result = run(job);
    if (result.finished && result.error == QKeychain::NoError) {
        cache_.insert(key, result.text);
        return result.text;
    }
    if (result.finished && result.error == QKeychain::EntryNotFound) {
        cache_.insert(key, std::nullopt);
        return std::nullopt;
    }
    switchToMemory(describe(result));
    return std::nullopt;
}

void SecureStore::removeSecret(const QString& key)
{
    cache_.insert(key, std::nullopt);
    if (memoryOnly_)
        return;
    auto* job = new QKeychain::DeletePasswordJob(serviceName_);
    job->setKey(key);
    const JobResult result = run(job);
    if (result.finished && (result.error == QKeychain::NoError || result.error == QKeychain::EntryNotFound))
        return;
    switchToMemory(describe(result));
}

}  // namespace platform
