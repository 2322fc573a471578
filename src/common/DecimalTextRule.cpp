/*
 * Turns the digit limits into one regular expression and tests the whole text against it. Both
 * edit checks build the text an edit would leave and put it through that test; they differ in how
 * they treat deletions.
 */
#include "common/DecimalTextRule.h"

#include "platform/TextAfterEdit.h"

#include <QRegularExpression>

bool DecimalTextRule::matches(const QString& text, int wholeDigits, int decimals, bool zeroWhole)
{
    // The first digit takes one place, so wholeDigits 4 gives [1-9]\d{0,3}, which is 1 to 9999;
    // wholeDigits must be at least 1. A bare trailing point ("12.") passes, so typing can go on.
    const QString whole = QStringLiteral("[1-9]\\d{0,%1}").arg(wholeDigits - 1);
    const QRegularExpression rule(QStringLiteral("^(%1%2)(\\.\\d{0,%3})?$")
                                      .arg(zeroWhole ? QStringLiteral("0|") : QString(), whole)
                                      .arg(decimals));
    return rule.match(text).hasMatch();
}

bool DecimalTextRule::allowsEdit(const QString& text, int start, int length, const QString& replacement,
                                 int wholeDigits, int decimals, bool zeroWhole)
{
    if (replacement.isEmpty())
        return true;
    return matches(platform::TextAfterEdit::of(text, start, length, replacement), wholeDigits, decimals,
                   zeroWhole);
}

bool DecimalTextRule::keepsRule(const QString& text, int start, int length, const QString& replacement, int wholeDigits,
                                int decimals, bool zeroWhole)
{
    const QString after = platform::TextAfterEdit::of(text, start, length, replacement);
    return after.isEmpty() || matches(after, wholeDigits, decimals, zeroWhole);
}
