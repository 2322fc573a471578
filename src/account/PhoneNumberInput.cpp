#include "account/PhoneNumberInput.h"

#include "common/WNTips.h"
#include "platform/Dispatch.h"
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
    const QString text = field->text();
    if (text.size() >= kGroupedLength && !replacement.isEmpty()) {
        WNTips::showSubmitTipView(tooLong);
        return false;
    }
    const QString current = digits(text);
    if (start == text.size() && !replacement.isEmpty()) {
        // The field takes the whole result at once: the regrouped digits with the typed text after them.
        field->setText(grouped(current) + replacement);
        return false;
    }
    if (length == 0 && !replacement.isEmpty() && current.size() == 10) {
        QString changed = text;
        changed.insert(start, replacement);
        field->setText(grouped(digits(changed)));
        // The focus moves once the field has finished with the edit.
        if (next)
            platform::Dispatch::async(next, [next] { next->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    return true;
}
