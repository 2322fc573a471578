#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace platform {

// Passwords and similar secrets, kept in the desktop's Secret Service under the service name
// "mingcheng". Callers read and write the store's in-memory view, which is what counts: a change is
// in the view at once and goes on to the keyring behind it, one job at a time in the order made, so
// the keyring ends up as the view says. Nothing waits for the keyring, however long it takes to answer
// (a locked keyring may prompt). A secret kept by an earlier run is in the view once load() has
// brought it. When the keyring answers with an error, secrets live in memory for the rest of the run,
// one warning line says so, and nothing more goes to the keyring; they are never written out.
class SecureStore
{
public:
    // The keyring as the store uses it. Answers come later from the event loop, never inside the call.
    class Keyring
    {
    public:
        enum class Outcome { Done, NotFound, Failed };
        using Answer = std::function<void(Outcome outcome, const QString& text, const QString& error)>;

        virtual ~Keyring() = default;
        virtual void read(const QString& service, const QString& key, Answer answer) = 0;
        virtual void write(const QString& service, const QString& key, const QString& value, Answer answer) = 0;
        virtual void remove(const QString& service, const QString& key, Answer answer) = 0;
    };

    static SecureStore& shared();

    void setSecret(const QString& key, const QString& value);
    void removeSecret(const QString& key);
    // The view's value; nullopt when there is none, also while the key has not been loaded.
    std::optional<QString> secret(const QString& key) const;
    bool isLoaded(const QString& key) const;
    // Brings the keys into the view. `done` runs once every one is there: at once when they already
    // are, else from the event loop; not at all once `context` (if given) is destroyed.
    void load(const QStringList& keys, QObject* context, std::function<void()> done);

    // True once the store keeps secrets only in memory.
    bool usesMemoryFallback() const;
    // True while the keyring has not yet caught up with the view (or answered a load).
    bool isSyncing() const;
    QString serviceName() const;

    // A fresh store under another service name, with an empty view (one per test run).
    static void setServiceNameForTesting(const QString& serviceName);
    // A fresh store over the given keyring, under the current service name.
    static void setKeyringForTesting(std::unique_ptr<Keyring> keyring);
    // Skips the keyring from now on, as if no Secret Service answered.
    static void forceMemoryFallbackForTesting();

    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

private:
    struct Job
    {
        enum class Kind { Read, Write, Remove };
        Kind kind;
        QString key;
        QString value;
    };
    struct Waiter
    {
        QStringList keys;
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void()> done;
    };

    SecureStore(const QString& serviceName, std::unique_ptr<Keyring> keyring);

    void enqueue(Job job);
    void next();
    void answered(const Job& job, Keyring::Outcome outcome, const QString& text, const QString& error);
    void settleWaiters();
    void switchToMemory(const QString& reason);

    QString serviceName_;
    std::unique_ptr<Keyring> keyring_;
    bool memoryOnly_ = false;
    QHash<QString, std::optional<QString>> view_;
    QList<Job> queue_;
    std::optional<Job> inFlight_;
    QList<Waiter> waiters_;
    // Answers that arrive after the store is gone find this expired.
    std::shared_ptr<SecureStore*> self_;
};

} // namespace platform
