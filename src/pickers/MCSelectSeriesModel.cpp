/*
 * Reads one reply row and keeps a missing price distinct from zero until it is formatted.
 */
#include "pickers/MCSelectSeriesModel.h"

MCSelectSeriesModel::MCSelectSeriesModel(const QVariantMap& dic)
    : model(dic.value(QStringLiteral("VEHICLE")).toString())
    , modelID(dic.value(QStringLiteral("NUMBER")).toString())
{
    const QVariant factoryPrice = dic.value(QStringLiteral("FACTORYPRICE"));
    bool ok = false;
    const float value = factoryPrice.toFloat(&ok);
    // Text such as "12.5" converts; "abc" clears ok and leaves price unset.
    if (factoryPrice.isValid() && !factoryPrice.isNull() && ok)
        price = value;
}

QString MCSelectSeriesModel::priceText() const
{
    return QString::asprintf("%.2f", double(price.value_or(0.0f)));
}
