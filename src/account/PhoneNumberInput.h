#pragma once

#include <QString>

namespace platform {
class TextField;
}

// The typing rules of the phone-number fields: digits show grouped 3, 4 and 4 with blanks as
// they are typed, and a full number (13 characters) takes no more.
class PhoneNumberInput
{
public:
    // The digits with a blank after the 3rd and, beyond 6 digits, after the 7th. While typing the
    // blank already follows a finished group, so the next digit lands behind it.
    static QString grouped(const QString& digits);
    // The digits of a grouped text.
    static QString digits(const QString& text);

    // Decides an edit of a phone field: one that would leave more than eleven digits or 13
    // characters, typed or pasted, shows `tooLong` and is refused; a digit typed at the end regroups
    // what is there first; an insertion inside a ten-digit number regroups all eleven digits, hands
    // the focus to `next` (when given) and refuses the edit itself, whose result is already shown.
    // Other edits go through unchanged.
    static bool shouldChange(platform::TextField* field, int start, int length, const QString& replacement,
                             const QString& tooLong, platform::TextField* next);

    static constexpr int kDigits = 11;
    static constexpr int kGroupedLength = 13;
};
