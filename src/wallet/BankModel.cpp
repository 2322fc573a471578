/*
 * Copies one rule's texts from its list row; a missing key gives an empty text, and bankTypeName
 * is left untouched.
 */
#include "wallet/BankModel.h"

void BankModel::initWithJson(const QVariantMap& json)
{
    bankName = json.value(QStringLiteral("bankName")).toString();
    bankType = json.value(QStringLiteral("bankType")).toString();
    regex = json.value(QStringLiteral("regex")).toString();
}
