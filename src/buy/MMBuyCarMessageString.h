#pragma once

#include <QStringList>

// The buy form's texts, row by row: icon, title, placeholder, and "YES" for a chooser row or the unit
// of an input row; then the four notice lines under the rows, the first of them the marketplace's web
// address (ServerConfig::webAddress).
class MMBuyCarMessageString
{
public:
    MMBuyCarMessageString();

    QStringList baseImageArray;
    QStringList baseMessageArray;
    QStringList basePHArray;
    QStringList baseNextArray;
    QStringList messageArray;
};
