/*
 * Leaves the whole conversion to the platform's Mandarin-to-Latin transform.
 */
#include "common/StringPinyin.h"

#include "platform/PinyinTransform.h"

QString pinyin(const QString& text)
{
    return platform::PinyinTransform::mandarinToLatin(text);
}
