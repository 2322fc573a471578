/*
 * Plain storage; the reading is not derived from the text, so the caller sets both.
 */
#include "common/YTPinyinObject.h"

QString YTPinyinObject::pinyin() const
{
    return pinyin_;
}
void YTPinyinObject::setPinyin(const QString& pinyin)
{
    pinyin_ = pinyin;
}
QString YTPinyinObject::pinyinValue() const
{
    return pinyinValue_;
}
void YTPinyinObject::setPinyinValue(const QString& pinyinValue)
{
    pinyinValue_ = pinyinValue;
}
