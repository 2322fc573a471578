/*
 * Fills each field from the reply entry of the same name, read as text through ReplyText; dates,
 * prices and states are not parsed or checked here, so code that needs numbers or days has to
 * convert them itself.
 */
#include "cardetail/MCSameCarResorceModel.h"

#include "net/ReplyText.h"

MCSameCarResorceModel::MCSameCarResorceModel(const QVariantMap& dict)
    : businessname(ReplyText::of(dict, "businessname"))
    , cartype(ReplyText::of(dict, "cartype"))
    , city(ReplyText::of(dict, "city"))
    , date(ReplyText::of(dict, "date"))
    , driverange(ReplyText::of(dict, "driverange"))
    , guid(ReplyText::of(dict, "guid"))
    , imagepath(ReplyText::of(dict, "imagepath"))
    , licensetime(ReplyText::of(dict, "licensetime"))
    , nowprice(ReplyText::of(dict, "nowprice"))
    , state(ReplyText::of(dict, "state"))
    , title(ReplyText::of(dict, "title"))
{
}

MCSameCarResorceModel MCSameCarResorceModel::makeGropeWithDict(const QVariantMap& dict)
{
    return MCSameCarResorceModel(dict);
}
