#pragma once

#include <QStringList>

// The settings list's rows: icon ("" for a grey band), title, height in points as text and the
// class name of the screen a row opens ("" for none), row by row in parallel lists.
class MMSettingString
{
public:
    // Entry rows follow the screen: 55 points on 667- and 736-point screens, 45 on the others.
    MMSettingString();

    QStringList settingImageArray;
    QStringList settingNameArray;
    QStringList settingHeightArray;
    QStringList navArray;
};
