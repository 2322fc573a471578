/*
 * Reads a series name out of one row of a reply.
 */
#include "pickers/MCSelectBrandModel.h"

MCSelectBrandModel::MCSelectBrandModel(const QVariantMap& dic)
    : seriesString(dic.value(QStringLiteral("SERIES")).toString())
{
}
