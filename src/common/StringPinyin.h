#pragma once

#include <QString>

// The text read out in Latin letters: tone marks, a space between syllables (北京 → "běi jīng");
// characters that are not Chinese stay as they are.
QString pinyin(const QString& text);
