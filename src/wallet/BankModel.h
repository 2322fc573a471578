#pragma once

#include <QString>
#include <QVariantMap>

// One card-number rule of the "bank" list: the bank, its card-type code and the pattern a whole
// card number must match.
class BankModel
{
public:
    BankModel() = default;
    explicit BankModel(const QVariantMap& json) { initWithJson(json); }

    void initWithJson(const QVariantMap& json);

    QString bankName;
    QString bankType;
    QString regex;
    // The type's words, set by the manager on a match.
    QString bankTypeName;
};
