#pragma once

#include <QString>

// What a verification-code request is about, filled by the asking screen.
class MMPinCodeModel
{
public:
    // 11 digits without blanks.
    QString telephone;
    // Purpose of a 90002 code: "0" registration, "1" login-password reset.
    QString type;
    // Not sent: 30717 always sends "0".
    QString userType;
    // The user GUID that 30717 sends.
    QString clietGUID;
};
