/*
 * Takes the brand from BRAND; a missing key leaves it null.
 */
#include "cardetail/MCSelectCarModel.h"

MCSelectCarModel::MCSelectCarModel(const QVariantMap& dic)
    : brandString(dic.value(QStringLiteral("BRAND")).toString())
{
}
