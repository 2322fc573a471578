#pragma once

#include <QString>

namespace platform {

// The text an edit of a field would leave: `length` characters from `start` replaced. A field's
// limits are judged on it, so that a paste is held to them as a keystroke is and the field never
// keeps more than it shows.
class TextAfterEdit
{
public:
    static QString of(const QString& text, int start, int length, const QString& replacement)
    {
        return QString(text).replace(start, length, replacement);
    }
};

} // namespace platform
