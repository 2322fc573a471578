#pragma once

#include <QStringList>

// The texts of the one-price rules: three badges (captions and images) and four rules (image, title,
// text); rule n takes entry n of the last three lists.
class MMOnePriceKnowString
{
public:
    MMOnePriceKnowString();

    QStringList imageTitile;
    QStringList imageName;
    QStringList placeHolderImage;
    QStringList titleString;
    QStringList messageString;
};
