#pragma once

#include <QStringList>

// The personal information form's four row titles and their placeholders.
class MMMyInforViewString
{
public:
    MMMyInforViewString();

    QStringList titleArray;
    QStringList placeHolder;
};
