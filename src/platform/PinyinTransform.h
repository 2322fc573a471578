#pragma once

#include <QString>

namespace platform {

// The Mandarin-to-Latin transform: Chinese characters become their reading with tone marks, a space
// between syllables (北京 → "běi jīng"); other characters pass through. Safe to call from any thread.
class PinyinTransform
{
public:
    static QString mandarinToLatin(const QString& text);
};

} // namespace platform
