#pragma once

#include <QStringList>

// The six steps of buying that the buy entry explains.
class MMBuyCarIndexString
{
public:
    MMBuyCarIndexString();

    QStringList messageArray;
};
