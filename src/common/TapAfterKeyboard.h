#pragma once

#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

// A tap made while the keyboard is up is published once the keyboard has closed; a second tap of the
// same button while the first waits (a double click) is that same tap.
class TapAfterKeyboard
{
public:
    static constexpr double kDelaySeconds = 0.5;

    // The publication is tied to the owner's lifetime.
    TapAfterKeyboard(QObject* owner, std::function<void(const QString&)> publish);

    // Does nothing while the same value waits.
    void publishLater(const QString& value);
    bool isWaiting(const QString& value) const { return m_waiting.contains(value); }

private:
    QPointer<QObject> m_owner;
    std::function<void(const QString&)> m_publish;
    QSet<QString> m_waiting;
};
