#pragma once

#include <QString>

// What the add-card form sends.
struct MMBankModel
{
    QString cardNumber;
    QString cardType;
    QString person;
    QString bankName; // the branch the user typed
    QString bank; // the bank found from the number
    QString guid = {}; // never filled by the form
};
