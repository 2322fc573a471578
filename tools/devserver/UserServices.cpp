/*
 * Holds what per-user services have in common: a replaceable clock, the Shanghai time format in
 * both directions, and a paged list reply. Time is read through now(), so a clock given to
 * setClock also moves localNow. A list request passes the sign-in check, then the page check, and
 * only then are its rows fetched.
 */
#include "devserver/UserServices.h"

#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"
#include "devserver/ServiceForm.h"

#include <QDateTime>
#include <QTimeZone>

namespace devserver {

UserServices::UserServices(DevServer& server)
    : QObject(&server)
    , m_server(server)
    , m_clock([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

void UserServices::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

qint64 UserServices::now() const
{
    return m_clock();
}

QDateTime UserServices::localNow() const
{
    return QDateTime::fromSecsSinceEpoch(now(), QTimeZone("Asia/Shanghai"));
}

QString UserServices::signedIn(const QVariantMap& form) const
{
    AccountServices* accounts = AccountServices::of(m_server);
    return accounts ? accounts->signedInPhone(form) : QString();
}

QString UserServices::timeText(qint64 seconds)
{
    static const QTimeZone shanghai("Asia/Shanghai");
    return QDateTime::fromSecsSinceEpoch(seconds, shanghai).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<qint64> UserServices::secondsOf(const QString& timeText)
{
    static const QTimeZone shanghai("Asia/Shanghai");
    // The text names no zone, so it is parsed for its date and time alone, which are then read as
    // Shanghai time: "1970-01-01 08:00:00" gives 0.
    const QDateTime at = QDateTime::fromString(timeText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        return std::nullopt;
    return QDateTime(at.date(), at.time(), shanghai).toSecsSinceEpoch();
}

Reply UserServices::listPage(const QVariantMap& form, qint64 maxPageSize,
                             const std::function<QVariantList(const QString& phone)>& rowsOf)
{
    const QString phone = signedIn(form);
    if (phone.isEmpty())
        return Reply::result(kNotLoggedIn);
    const PageRequest asked = PageRequest::of(form);
    if (!asked.isValid(maxPageSize))
        return Reply::result(kBadRequest);
    // rowsOf runs only for a signed-in user with a valid page, so any work it does on the rows is
    // skipped for refused requests.
    return Reply::success({{QStringLiteral("datas"), asked.rows(rowsOf(phone))}});
}

} // namespace devserver
