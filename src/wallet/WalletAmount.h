#pragma once

#include <QString>

#include <optional>

// Amounts of money typed in the wallet: a decimal in 元 with at most four integer digits and two
// decimals, held in whole fen so that comparing never meets a rounding error.
class WalletAmount
{
public:
    static constexpr int kMaxIntegerDigits = 4;
    static constexpr int kMaxDecimals = 2;

    // The amount in fen; none for a text that is not such a decimal (a sign, letters, a third
    // decimal, blanks inside). Blanks around it are ignored.
    static std::optional<qint64> fen(const QString& text);
    // The fen as a text of 元 with two decimals ("50.50").
    static QString text(qint64 fen);
    // Whether typing may turn `text` into `next`: a prefix of an amount (digits, one point, the
    // limits above), so a field never holds more than an amount allows.
    static bool mayType(const QString& next);
    // A balance text from the server in fen; 0 when there is none or it does not read.
    static qint64 balanceFen(const QString& text);
};
