#pragma once

#include <QString>

// A text and its Latin reading, while a list is being grouped.
class YTPinyinObject
{
public:
    QString pinyin() const;
    void setPinyin(const QString& pinyin);
    QString pinyinValue() const;
    void setPinyinValue(const QString& pinyinValue);

private:
    QString pinyin_;
    QString pinyinValue_;
};
