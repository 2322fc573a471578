#pragma once

#include <QStringList>

// How soon the buyer wants the car: the choices of the buy form's time row, sent as they read.
class MMBuyCarTimeSelect
{
public:
    MMBuyCarTimeSelect();

    QStringList buyTimeArray;
};
