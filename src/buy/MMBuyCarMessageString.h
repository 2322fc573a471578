#pragma once

#include <QStringList>

// The buy form's texts, row by row: icon, title, placeholder, and "YES" for a chooser row or the unit
// of an input row; then the four notice lines under the rows.
class MMBuyCarMessageString
{
public:
    MMBuyCarMessageString();

    // The maker's web address of the first notice line: the settings file's "server/webAddress".
    static QString webAddress();

    QStringList baseImageArray;
    QStringList baseMessageArray;
    QStringList basePHArray;
    QStringList baseNextArray;
    QStringList messageArray;
};
