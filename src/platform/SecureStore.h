#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace platform {

// Passwords and similar secrets, kept in the desktop's Secret Service under the service name
// "mingcheng". Calls are synchronous (each waits for the keyring, with a time-out) and answered
// from an in-memory cache after the first look-up. When no Secret Service answers, secrets live
// in memory for the rest of the run and one warning line says so; they are never written out.
class SecureStore {
public:
    static SecureStore& shared();

    void setSecret(const QString& key, const QString& value);
    std::optional<QString> secret(const QString& key);
    void removeSecret(const QString& key);

    // True once the store keeps secrets only in memory.
    bool usesMemoryFallback() const;
    QString serviceName() const;

    // A fresh store under another service name, with an empty cache (one per test run).
    static void setServiceNameForTesting(const QString& serviceName);
    // Skips the keyring from now on, as if no Secret Service answered.
    static void forceMemoryFallbackForTesting();

    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

private:
    explicit SecureStore(const QString& serviceName);

    void switchToMemory(const QString& reason);

    QString serviceName_;
    bool memoryOnly_ = false;
    QHash<QString, std::optional<QString>> cache_;
};

}  // namespace platform
