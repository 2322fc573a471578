/*
 * Reads a brand name out of one row of a reply.
 */
#include "pickers/MCSelectCarModel.h"

MCSelectCarModel::MCSelectCarModel(const QVariantMap& dic)
    : brandString(dic.value(QStringLiteral("BRAND")).toString())
{
}
