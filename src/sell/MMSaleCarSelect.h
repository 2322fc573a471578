#pragma once

#include <QStringList>

// The option lists of the sell form's two list rows.
class MMSaleCarSelect
{
public:
    MMSaleCarSelect();

    // Eight emission standards.
    QStringList engStanderArray;
    // Fifteen colours.
    QStringList colorArray;
};
