#include "account/PhoneNumberInput.h"

#include "common/WNTips.h"
#include "platform/Dispatch.h"
#include "platform/TextAfterEdit.h"
#include "platform/TextField.h"

QString PhoneNumberInput::grouped(const QString& digits)
{
    QString text = digits;
    if (digits.size() > 6) {
        text.insert(7, QLatin1Char(' '));
        text.insert(3, QLatin1Char(' '));
    } else if (digits.size() >= 3) {
        text.insert(3, QLatin1Char(' '));
    }
    return text;
}

QString PhoneNumberInput::digits(const QString& text)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    return digits;
}

bool PhoneNumberInput::shouldChange(platform::TextField* field, int start, int length, const QString& replacement,
                                    const QString& tooLong, platform::TextField* next)
{
    if (replacement.isEmpty())
        return true;
    const QString text = field->text();
    const QString current = digits(text);
    // The field takes the whole result at once: typed at the end, the regrouped digits with the typed
    // text after them; inserted inside a ten-digit number, all the digits regrouped.
    const bool atEnd = start == text.size();
    const bool completes = !atEnd && length == 0 && current.size() == kDigits - 1;
    const QString after = platform::TextAfterEdit::of(text, start, length, replacement);
    const QString result = atEnd ? grouped(current) + replacement : completes ? grouped(digits(after)) : after;
    if (result.size() > kGroupedLength || digits(result).size() > kDigits) {
        WNTips::showSubmitTipView(tooLong);
        return false;
    }
    if (!atEnd && !completes)
        return true;
    field->setText(result);
    // The focus moves once the field has finished with the edit.
    if (completes && next)
        platform::Dispatch::async(next, [next] { next->setFocus(Qt::OtherFocusReason); });
    return false;
}
