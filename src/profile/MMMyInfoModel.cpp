/*
 * Builds the profile record from a reply's map and compares the fields a save sends; account and
 * stringArray stay out of the comparison.
 */
#include "profile/MMMyInfoModel.h"

#include "net/ReplyText.h"

// stringArray copies four members, so it must stay declared after them: members are initialised in
// declaration order.
MMMyInfoModel::MMMyInfoModel(const QVariantMap& dic)
    : nickName(ReplyText::of(dic, "nickName"))
    , message(ReplyText::of(dic, "message"))
    , iconUrl(ReplyText::of(dic, "iconUrl"))
    , account(ReplyText::of(dic, "account"))
    , sex(ReplyText::of(dic, "sex"))
    , birth(ReplyText::of(dic, "birth"))
    , location(ReplyText::of(dic, "location"))
    , stringArray({nickName, sex, birth, location})
{
}

std::shared_ptr<MMMyInfoModel> MMMyInfoModel::initModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MMMyInfoModel>(dic);
}

bool MMMyInfoModel::sendsSameAs(const MMMyInfoModel& other) const
{
    return nickName == other.nickName && message == other.message && iconUrl == other.iconUrl && sex == other.sex
        && birth == other.birth && location == other.location;
}
