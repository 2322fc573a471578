#include "account/MCLoginModel.h"

#include "net/ReplyJudgement.h"

namespace {

QString text(const QVariantMap& dic, const char* key)
{
    return dic.value(QString::fromLatin1(key)).toString();
}

} // namespace

MCLoginModel::MCLoginModel(const QVariantMap& dic)
    : GUID(text(dic, "userGUID"))
    , checkCode(text(dic, "checkCode"))
    , lastFunction(text(dic, "lastFunction"))
    , imagePath(text(dic, "imagePath"))
    , businessName(text(dic, "businessName"))
    , businessType(text(dic, "businessType"))
    , operationRange(dic.value(QStringLiteral("operationRange")).toList())
    , person(text(dic, "person"))
    , personTel(text(dic, "personTel"))
    , detailAddress(text(dic, "detailAddress"))
{
    const qint64 value = ReplyJudgement::integerValue(ReplyJudgement::textOf(dic, QStringLiteral("state")));
    state = value >= 1 && value <= 4 ? int(value) : 0;
}

std::shared_ptr<MCLoginModel> MCLoginModel::loginModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MCLoginModel>(dic);
}
