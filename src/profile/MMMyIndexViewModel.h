#pragma once

#include <QStringList>

// The me tab's rows: icon ("" for a separator band), title, the class name of the screen a row
// opens ("" for none) and its height as "%.2f" text, row by row in parallel lists.
class MMMyIndexViewModel
{
public:
    // Entry rows follow the screen: 55 points on 667- and 736-point screens, 45 on the others.
    MMMyIndexViewModel();

    QStringList imageArray;
    QStringList titleArray;
    QStringList navArray;
    QStringList cellHeight;
};
