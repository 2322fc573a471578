/*
 * Copies a login reply's map into typed fields, with text going through ReplyText and the state
 * narrowed to a known range.
 */
#include "account/MCLoginModel.h"

#include "net/ReplyJudgement.h"
#include "net/ReplyText.h"

MCLoginModel::MCLoginModel(const QVariantMap& dic)
    : GUID(ReplyText::of(dic, "userGUID"))
    , checkCode(ReplyText::of(dic, "checkCode"))
    , lastFunction(ReplyText::of(dic, "lastFunction"))
    , imagePath(ReplyText::of(dic, "imagePath"))
    , businessName(ReplyText::of(dic, "businessName"))
    , businessType(ReplyText::of(dic, "businessType"))
    , operationRange(dic.value(QStringLiteral("operationRange")).toList())
    , person(ReplyText::of(dic, "person"))
    , personTel(ReplyText::of(dic, "personTel"))
    , detailAddress(ReplyText::of(dic, "detailAddress"))
{
    const qint64 value = ReplyJudgement::integerValue(ReplyJudgement::textOf(dic, QStringLiteral("state")));
    // 3 stays 3, while 0, 5 or a negative number becomes 0. The range is tested on the 64-bit
    // value, before the cast could cut a large one down.
    state = value >= 1 && value <= 4 ? int(value) : 0;
}

std::shared_ptr<MCLoginModel> MCLoginModel::loginModelWithDic(const QVariantMap& dic)
{
    return std::make_shared<MCLoginModel>(dic);
}
