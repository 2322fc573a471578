/*
 * Plain storage for a section's letter and its texts; neither setter checks its value.
 */
#include "common/YTPinyinFlag.h"

QString YTPinyinFlag::flag() const
{
    return flag_;
}
void YTPinyinFlag::setFlag(const QString& flag)
{
    flag_ = flag;
}
QStringList YTPinyinFlag::contents() const
{
    return contents_;
}
void YTPinyinFlag::setContents(const QStringList& contents)
{
    contents_ = contents;
}
