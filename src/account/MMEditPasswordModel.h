#pragma once

#include <QString>

// What a password reset sends.
class MMEditPasswordModel
{
public:
    QString telString;
    QString pinCodeString;
    QString passwordString;
};
