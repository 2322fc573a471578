#pragma once

#include <QString>
#include <QStringList>

// Questions and answers about promo codes, and a closing note with the customer-service number
// (the setting "customerServiceTel" of the user defaults, else the default number below).
class MMRulesOfExchange
{
public:
    MMRulesOfExchange();

    static const QString kDefaultServiceTel;

    QStringList askArray;
    QStringList answerArray;
    QString promptString;
};
