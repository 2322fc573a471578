#include "cardetail/MCSameCarResorceModel.h"

namespace {

QString valueOf(const QVariantMap& dict, const char* key)
{
    const QVariant value = dict.value(QString::fromLatin1(key));
    return value.isValid() ? value.toString() : QString();
}

} // namespace

MCSameCarResorceModel::MCSameCarResorceModel(const QVariantMap& dict)
    : businessname(valueOf(dict, "businessname"))
    , cartype(valueOf(dict, "cartype"))
    , city(valueOf(dict, "city"))
    , date(valueOf(dict, "date"))
    , driverange(valueOf(dict, "driverange"))
    , guid(valueOf(dict, "guid"))
    , imagepath(valueOf(dict, "imagepath"))
    , licensetime(valueOf(dict, "licensetime"))
    , nowprice(valueOf(dict, "nowprice"))
    , state(valueOf(dict, "state"))
    , title(valueOf(dict, "title"))
{
}

MCSameCarResorceModel MCSameCarResorceModel::makeGropeWithDict(const QVariantMap& dict)
{
    return MCSameCarResorceModel(dict);
}
