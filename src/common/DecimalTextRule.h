#pragma once

#include <QString>

// The rule the forms hold a typed decimal to (a budget or an offer in 万, a mileage in 万公里): a whole
// part of one to wholeDigits digits without a leading zero (a lone 0 only where zeroWhole allows it),
// then at most one point and decimals digits after it.
class DecimalTextRule
{
public:
    static bool matches(const QString& text, int wholeDigits, int decimals, bool zeroWhole);
    // Whether an edit (length characters from start replaced) may go through: a deletion always,
    // anything typed or pasted only when the whole text it leaves matches.
    static bool allowsEdit(const QString& text, int start, int length, const QString& replacement, int wholeDigits,
                           int decimals, bool zeroWhole);
    // Whether an edit leaves the rule's text or nothing: a deletion is held to the rule too ("1.5"
    // without its "1" is no amount), so the field never holds a broken amount.
    static bool keepsRule(const QString& text, int start, int length, const QString& replacement, int wholeDigits,
                          int decimals, bool zeroWhole);
};
