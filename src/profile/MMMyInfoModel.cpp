#include "profile/MMMyInfoModel.h"

namespace {

QString text(const QVariantMap& dic, const char* key)
{
    const QVariant value = dic.value(QString::fromLatin1(key));
    return value.isNull() ? QString() : value.toString();
}

} // namespace

MMMyInfoModel::MMMyInfoModel(const QVariantMap& dic)
    : nickName(text(dic, "nickName"))
    , message(text(dic, "message"))
    , iconUrl(text(dic, "iconUrl"))
    , account(text(dic, "account"))
    , sex(text(dic, "sex"))
    , birth(text(dic, "birth"))
    , location(text(dic, "location"))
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
