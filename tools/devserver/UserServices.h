#pragma once

#include "devserver/Reply.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace devserver {

class DevServer;

// What the services that keep state per signed-in user share: the server they answer for, a clock
// tests can move, who signed the request, and the paged list of the user's rows.
class UserServices : public QObject
{
    Q_OBJECT

public:
    // The clock, in seconds since 1970; tests move it.
    void setClock(std::function<qint64()> clock);
    qint64 now() const;
    // The clock's time in Shanghai, where the maker's servers stand.
    QDateTime localNow() const;

protected:
    // Made as a child of the server.
    explicit UserServices(DevServer& server);

    // The phone of the signed-in user the request carries the keys of; empty when none.
    QString signedIn(const QVariantMap& form) const;
    // Shanghai time, as the maker's servers write it.
    static QString timeText(qint64 seconds);
    // The seconds since 1970 of such a text; none when it is not one.
    static std::optional<qint64> secondsOf(const QString& timeText);
    // The signed-in user's rows from "id" on, at most "count" of them (at most maxPageSize), as "datas".
    Reply listPage(const QVariantMap& form, qint64 maxPageSize,
                   const std::function<QVariantList(const QString& phone)>& rowsOf);

    DevServer& m_server;

private:
    std::function<qint64()> m_clock;
};

} // namespace devserver
