/*
 * Stateless rules that a text input applies to its keyboard and its edits. handleMarkingUserInput
 * wraps event handling, so that a change of text made meanwhile can be told from one made by code.
 * editBetween then reduces the old and new text to one replaced range, and acceptsEdit judges such
 * a range against the old text. hints serves the input method alone and enforces nothing;
 * joinedLines prepares a pasted text, whose line breaks acceptsEdit would refuse.
 */
#include "platform/TextInputTraits.h"

#include <algorithm>

namespace platform {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    // A button release counts because on X11 the middle button pastes the selection when it is let
    // go.
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

// QChar::isDigit would also let in the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The control category covers tabs as well as line feeds; the two Unicode separators lie outside
// it and are named one by one.
bool breaksSingleLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// True for an empty text, so callers rule that out first.
bool onlyDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

} // namespace

Qt::InputMethodHints TextInputTraits::hints(KeyboardType keyboard, AutocapitalizationType capitalization,
                                            AutocorrectionType correction)
{
    Qt::InputMethodHints hints;
    switch (keyboard) {
    case KeyboardType::NumberPad:
        hints |= Qt::ImhDigitsOnly;
        break;
    case KeyboardType::DecimalPad:
    case KeyboardType::NumbersAndPunctuation:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case KeyboardType::PhonePad:
    case KeyboardType::NamePhonePad:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::EmailAddress:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case KeyboardType::URL:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    case KeyboardType::ASCIICapable:
        hints |= Qt::ImhLatinOnly;
        break;
    case KeyboardType::Default:
        break;
    }
    switch (capitalization) {
    case AutocapitalizationType::None:
        hints |= Qt::ImhNoAutoUppercase;
        break;
    case AutocapitalizationType::AllCharacters:
        hints |= Qt::ImhPreferUppercase;
        break;
    // Qt has no hint for capitalizing words, so both leave the input method at its default.
    case AutocapitalizationType::Words:
    case AutocapitalizationType::Sentences:
        break;
    }
    if (correction == AutocorrectionType::No)
        hints |= Qt::ImhNoPredictiveText;
    return hints;
}

TextInputTraits::Edit TextInputTraits::editBetween(const QString& before, const QString& after, int cursorAfter)
{
    const auto commonPrefix = [&](int limit) {
        int n = 0;
        while (n < limit && before.at(n) == after.at(n))
            ++n;
        return n;
    };
    const int shorter = int(qMin(before.size(), after.size()));
    // The text behind the cursor tells repeated letters apart: "aa" becoming "aaa" with the cursor
    // at 1 gives suffix 2, prefix 0 and so an insertion at 0, where comparing from the front would
    // say 2.
    int suffix = int(after.size()) - cursorAfter;
    // What follows the cursor is normally untouched; when it is not, fall back to the widest common ends.
    if (cursorAfter < 0 || suffix < 0 || suffix > before.size() || !before.endsWith(after.right(suffix))) {
        const int prefix = commonPrefix(shorter);
        // The suffix may use only what the prefix left over, or the two would overlap and the
        // length could turn negative.
        suffix = 0;
        while (suffix < shorter - prefix
               && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
            ++suffix;
        return {prefix, int(before.size()) - prefix - suffix, after.mid(prefix, after.size() - prefix - suffix)};
    }
    // The prefix stops at the cursor and at the suffix. Backspace in "aab" leaving "ab" with the
    // cursor at 1 gives suffix 1, prefix 1 and the edit {1, 1, ""}.
    const int prefix = commonPrefix(qMin(shorter, qMin(cursorAfter, int(before.size()) - suffix)));
    return {prefix, int(before.size()) - suffix - prefix, after.mid(prefix, cursorAfter - prefix)};
}

QString TextInputTraits::joinedLines(const QString& text)
{
    QString joined;
    joined.reserve(text.size());
    bool broken = false;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            // Breaks before the first character leave nothing to separate. A space is written only
            // once another character follows, so "\nab\r\ncd\n" becomes "ab cd".
            broken = !joined.isEmpty();
            continue;
        }
        if (broken)
            joined.append(QLatin1Char(' '));
        broken = false;
        joined.append(c);
    }
    return joined;
}

bool TextInputTraits::acceptsEdit(KeyboardType keyboard, const QString& text, const Edit& edit)
{
    const QString& typed = edit.replacement;
    if (typed.isEmpty())
        return true;
    if (std::any_of(typed.begin(), typed.end(), breaksSingleLine))
        return false;
    switch (keyboard) {
    case KeyboardType::NumberPad:
        return onlyDigits(typed);
    case KeyboardType::PhonePad: {
        QString digits = typed;
        digits.remove(QLatin1Char(' '));
        return !digits.isEmpty() && onlyDigits(digits);
    }
    case KeyboardType::DecimalPad: {
        const QLatin1Char point('.');
        if (!std::all_of(typed.begin(), typed.end(), [point](QChar c) { return isAsciiDigit(c) || c == point; }))
            return false;
        // The replaced range is cut out before counting: "2.5" may replace all of "1.5", but a
        // point typed at its end makes two and is refused.
        const QString kept = text.left(edit.start) + text.mid(edit.start + edit.length);
        return kept.count(point) + typed.count(point) <= 1;
    }
    case KeyboardType::ASCIICapable:
        // Latin letters, digits, signs and blanks.
        return std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x80; });
    case KeyboardType::Default:
    case KeyboardType::NumbersAndPunctuation:
    case KeyboardType::URL:
    case KeyboardType::NamePhonePad:
    case KeyboardType::EmailAddress:
        return true;
    }
    return true;
}

bool TextInputTraits::handleMarkingUserInput(QEvent* event, bool& userEditing, const std::function<bool()>& handle)
{
    const bool user = isUserInput(event->type());
    // Only the outermost user event clears the mark. The flag is written after handle returns, so
    // its owner must still exist then.
    const bool outer = !userEditing;
    if (user)
        userEditing = true;
    const bool handled = handle();
    if (user && outer)
        userEditing = false;
    return handled;
}

} // namespace platform
