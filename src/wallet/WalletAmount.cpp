/*
 * Converts between decimal texts in 元 and whole fen with patterns and integer arithmetic. Typed
 * amounts pass mayType() while incomplete and the stricter fen() once entered. Server balances go
 * through balanceFen(), which takes longer numbers and falls back to 0.
 */
#include "wallet/WalletAmount.h"

#include <QRegularExpression>

std::optional<qint64> WalletAmount::fen(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^(\\d{1,4})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = amount.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Padding on the right makes a single decimal count as tenths: "50.5" gives 5000 + 50 = 5050.
    return m.captured(1).toLongLong() * 100 + m.captured(2).leftJustified(kMaxDecimals, QLatin1Char('0')).toLongLong();
}

QString WalletAmount::text(qint64 fen)
{
    // The remainder is padded on the left: 5005 gives "50.05".
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

bool WalletAmount::mayType(const QString& next)
{
    // Either part may be empty, so "12." passes here although fen() refuses it.
    static const QRegularExpression partial(QStringLiteral("^\\d{0,4}(?:\\.\\d{0,2})?$"));
    return partial.match(next).hasMatch();
}

qint64 WalletAmount::balanceFen(const QString& text)
{
    // The server writes two decimals; more would be cut, never rounded up past the balance.
    static const QRegularExpression balance(QStringLiteral("^(\\d+)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = balance.match(text.trimmed());
    // Twelve integer digits times 100 still fit a qint64.
    if (!m.hasMatch() || m.captured(1).size() > 12)
        return 0;
    // "50.999" gives 5099.
    return m.captured(1).toLongLong() * 100 + m.captured(2).left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
}
