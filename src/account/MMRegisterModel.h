#pragma once

#include <QString>

// What a registration sends.
class MMRegisterModel
{
public:
    QString userString;
    QString pinCodeString;
    QString passwordString;
    // The referrer's phone, or empty.
    QString refereesString;
};
