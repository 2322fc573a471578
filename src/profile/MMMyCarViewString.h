#pragma once

#include <QList>
#include <QStringList>

// The my-car form's five rows: title, placeholder and the gap above each row in points.
class MMMyCarViewString
{
public:
    MMMyCarViewString();

    QStringList titleArray;
    QStringList placeHolder;
    QList<qreal> viewHeight;
};
