/*
 * Plain storage of a text and its index letter; setting one leaves the other unchanged.
 */
#include "common/ChineseString.h"

QString ChineseString::string() const
{
    return string_;
}
void ChineseString::setString(const QString& string)
{
    string_ = string;
}
QString ChineseString::pinYin() const
{
    return pinYin_;
}
void ChineseString::setPinYin(const QString& pinYin)
{
    pinYin_ = pinYin;
}
