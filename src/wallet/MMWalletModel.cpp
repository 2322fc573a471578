#include "wallet/MMWalletModel.h"

#include "net/ReplyText.h"

namespace {

// A missing key reads "0"; an empty value stays empty unless the key defaults empty to "0" too.
QString read(const QVariantMap& dic, const QString& key, bool emptyIsZero)
{
    if (!dic.contains(key))
        return QStringLiteral("0");
    const QString value = ReplyText::of(dic, key);
    return value.isEmpty() && emptyIsZero ? QStringLiteral("0") : value;
}

} // namespace

MMWalletModel::MMWalletModel(const QVariantMap& dic)
    : currentScore(read(dic, QStringLiteral("currentScore"), true))
    , coupon(read(dic, QStringLiteral("coupon"), false))
    , cash(read(dic, QStringLiteral("cash"), false))
    , bankCard(read(dic, QStringLiteral("bankCard"), false))
{
}

std::shared_ptr<MMWalletModel> MMWalletModel::initModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MMWalletModel>(dic);
}
