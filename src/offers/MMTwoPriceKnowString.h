#pragma once

#include <QStringList>

// The texts of the accept-price rules: two badges and four rules, laid out as the one-price rules.
class MMTwoPriceKnowString
{
public:
    MMTwoPriceKnowString();

    QStringList imageTitile;
    QStringList imageName;
    QStringList placeHolderImage;
    QStringList titleString;
    QStringList messageString;
};
