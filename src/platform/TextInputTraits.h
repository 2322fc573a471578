#pragma once

#include <QEvent>
#include <QString>
#include <Qt>

#include <functional>

namespace platform {

// The hints a text input gives the keyboard (on the desktop they only become input-method hints),
// and how an edit of a text input is told to its delegate.
class TextInputTraits
{
public:
    enum class KeyboardType {
        Default,
        ASCIICapable,
        NumbersAndPunctuation,
        URL,
        NumberPad,
        PhonePad,
        NamePhonePad,
        EmailAddress,
        DecimalPad
    };
    enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };
    enum class AutocapitalizationType { None, Words, Sentences, AllCharacters };
    enum class AutocorrectionType { Default, No, Yes };

    static Qt::InputMethodHints hints(KeyboardType keyboard, AutocapitalizationType capitalization,
                                      AutocorrectionType correction);

    // One edit: `length` characters from `start` of the old text replaced by `replacement`.
    struct Edit
    {
        int start = 0;
        int length = 0;
        QString replacement;
    };
    // The edit that turned `before` into `after`, the cursor standing at `cursorAfter` behind what was
    // typed; of several edits that explain the change, the one at the cursor.
    static Edit editBetween(const QString& before, const QString& after, int cursorAfter);

    // A pasted text as a one-line input takes it: each run of line breaks inside it becomes one
    // space, and breaks at its ends go (a copied line often carries its end).
    static QString joinedLines(const QString& text);

    // A desktop keyboard types anything, so a one-line field holds every edit, typed or pasted, to
    // what its keyboard type could enter: the number pad digits; the phone pad digits, and blanks
    // only among digits (a grouped number pasted whole); the decimal pad digits and a single point
    // in the whole text. No keyboard type lets in a control character or a line break. Deleting is
    // always allowed. `text` is the field's text before the edit.
    static bool acceptsEdit(KeyboardType keyboard, const QString& text, const Edit& edit);

    // Runs handle, with userEditing set while event is something the user does (a key, a drop, a
    // click...), so that only the user's edits are put to the delegate and text set by code is taken
    // as it is. Nested events keep the outer mark.
    static bool handleMarkingUserInput(QEvent* event, bool& userEditing, const std::function<bool()>& handle);
};

} // namespace platform
