#pragma once

#include <QString>

// A text and the capital letter it is indexed under (empty for an empty text).
class ChineseString
{
public:
    QString string() const;
    void setString(const QString& string);
    QString pinYin() const;
    void setPinYin(const QString& pinYin);

private:
    QString string_;
    QString pinYin_;
};
