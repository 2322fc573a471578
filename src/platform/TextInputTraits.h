#pragma once

#include <QString>
#include <Qt>

namespace platform {

// The hints a text input gives the keyboard (on the desktop they only become input-method hints),
// and how an edit of a text input is told to its delegate.
class TextInputTraits
{
public:
    enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad,
                              NamePhonePad, EmailAddress, DecimalPad };
    enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };
    enum class AutocapitalizationType { None, Words, Sentences, AllCharacters };
    enum class AutocorrectionType { Default, No, Yes };

    static Qt::InputMethodHints hints(KeyboardType keyboard, AutocapitalizationType capitalization,
                                      AutocorrectionType correction);

    // One edit: `length` characters from `start` of the old text replaced by `replacement`.
    struct Edit {
        int start = 0;
        int length = 0;
        QString replacement;
    };
    // The edit that turned `before` into `after`, the cursor standing at `cursorAfter` behind what was
    // typed; of several edits that explain the change, the one at the cursor.
    static Edit editBetween(const QString& before, const QString& after, int cursorAfter);
};

} // namespace platform
