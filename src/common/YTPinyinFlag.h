#pragma once

#include <QString>
#include <QStringList>

// One section of a grouped list: a capital letter and the texts whose reading begins with it.
class YTPinyinFlag
{
public:
    QString flag() const;
    void setFlag(const QString& flag);
    QStringList contents() const;
    void setContents(const QStringList& contents);

private:
    QString flag_;
    QStringList contents_;
};
