#pragma once

#include <QString>
#include <QStringList>

// The texts of the sell form: its three sections' titles, row titles, icons, placeholders, units and
// the switches' defaults. In a "next" list "YES" marks a chooser row; any other text is the unit of a
// typed row.
class MMSaleCarBaseInfoString
{
public:
    MMSaleCarBaseInfoString();

    QString baseTitileString;
    QStringList baseImageArray;
    QStringList baseMessageArray;
    QStringList basePHArray;
    QStringList baseNextArray;
    QString importantTitleString;
    QStringList importantImageArray;
    QStringList importantMessageArray;
    QStringList importantPHArray;
    QStringList importantNextArray;
    QString useTitleString;
    QStringList useMessageArray;
    QStringList useImageArray;
    QStringList defaultState;
};
