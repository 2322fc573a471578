/*
 * Turns each wallet operation into a list of form keys plus a store step that copies the reply
 * into this object's properties. All operations go through send, which hands both to
 * ViewModelRequest::post together with the caller's completion. The store step runs before a "YES"
 * completion, so callers read the properties inside their callback. Session values are looked up
 * anew for every request that needs them, while paged lists share one helper that either replaces
 * or appends rows.
 */
#include "wallet/MCMyWalletViewModel.h"

#include "common/WNTips.h"
#include "net/ViewModelRequest.h"

namespace {

// Read at the time of the call and not cached, so a request sent after the stored session changes
// carries the new value.
QString checkCode()
{
    return WNTips::loadUserDefaults(QStringLiteral("CHECKCODE")).toString();
}

QString clientGUID()
{
    return WNTips::loadUserDefaults(QStringLiteral("USERGUID")).toString();
}

std::pair<QString, QString> key(const char* name, const QString& value)
{
    return {QString::fromLatin1(name), value};
}

const QString kUserType = QStringLiteral("0");

// Keeps a missing key apart from an empty one: without "URL" in the reply the result is nullopt,
// with "URL" set to "" it is an engaged empty string.
std::optional<QString> textOf(const QVariantMap& reply, const QString& name)
{
    if (!reply.contains(name))
        return std::nullopt;
    return reply.value(name).toString();
}

} // namespace

MCMyWalletViewModel::MCMyWalletViewModel(QObject* parent)
    : QObject(parent)
{
}

// Common path of every operation; store may be empty when nothing from the reply is kept.
void MCMyWalletViewModel::send(const Keys& keys, std::function<void(const QVariantMap&)> store, Complete complete)
{
    QVariantMap params;
    // QVariantMap sorts by key, so the order of the list is lost here, and a name given twice
    // keeps its last value.
    for (const auto& [name, value] : keys)
        params.insert(name, value);
    ViewModelRequest::post(params, std::move(store), std::move(complete), this);
}

void MCMyWalletViewModel::getWalletMessageComplete(Complete complete)
{
    // The model is replaced as a whole, so a page still holding the earlier shared_ptr keeps a
    // consistent old summary.
    send(
        {key("service", "30715"), key("userType", kUserType), key("checkCode", checkCode()),
         key("clientGUID", clientGUID())},
        [this](const QVariantMap& reply) { walletModel = MMWalletModel::initModelWithDic(reply); },
        std::move(complete));
}

void MCMyWalletViewModel::couponCode(const QString& code, Complete complete)
{
    // The empty store means that success changes no property; the caller learns the outcome from
    // the completion alone.
    send({key("service", "30701"), key("userType", kUserType), key("promoCode", code), key("checkCode", checkCode()),
          key("clientGUID", clientGUID())},
         {}, std::move(complete));
}

void MCMyWalletViewModel::getRulesOfExchangeUrl(Complete complete)
{
    // Sends no session keys, unlike the requests for the user's own data. A successful reply
    // without "URL" resets the property to nullopt instead of keeping the earlier address.
    send(
        {key("service", "30703"), key("userType", kUserType)},
        [this](const QVariantMap& reply) { rulesOfExChangeWebUrl = textOf(reply, QStringLiteral("URL")); },
        std::move(complete));
}

void MCMyWalletViewModel::getRulesOfIntegral(Complete complete)
{
    send(
        {key("service", "30706"), key("userType", kUserType)},
        [this](const QVariantMap& reply) { rulesOfintegralWebUrl = textOf(reply, QStringLiteral("URL")); },
        std::move(complete));
}

void MCMyWalletViewModel::getRulesOfCoupon(Complete complete)
{
    send(
        {key("service", "30708"), key("userType", kUserType)},
        [this](const QVariantMap& reply) { rulesOfCouponUrl = textOf(reply, QStringLiteral("URL")); },
        std::move(complete));
}

void MCMyWalletViewModel::getIntegralRequest(Complete complete)
{
    // Both scores come from the same reply, so they always describe the same moment.
    send(
        {key("service", "30704"), key("userType", kUserType), key("clientGUID", clientGUID()),
         key("checkCode", checkCode())},
        [this](const QVariantMap& reply) {
            currentScore = textOf(reply, QStringLiteral("currentScore"));
            totalScore = textOf(reply, QStringLiteral("totalScore"));
        },
        std::move(complete));
}

void MCMyWalletViewModel::listScoreCount(const QString& count, const QString& maxId, bool increment,
                                         const QString& type, Complete complete)
{
    // maxId travels as "id", and increment is not sent at all: it only decides how the rows are
    // merged when the reply comes. The caller must keep the two consistent, since a later page
    // requested with increment false would drop the rows before it.
    send(
        {key("service", "30705"), key("checkCode", checkCode()), key("clientGUID", clientGUID()), key("type", type),
         key("userType", kUserType), key("id", maxId), key("count", count)},
        [this, increment](const QVariantMap& reply) { saveToArray(reply, increment); }, std::move(complete));
}

void MCMyWalletViewModel::listCouponCount(const QString& count, const QString& maxId, bool increment,
                                          const QString& type, Complete complete)
{
    // Same paging as the score list, but the filter's key is "couponType" here, "type" there and
    // "cashType" for cash records.
    send(
        {key("service", "30707"), key("checkCode", checkCode()), key("clientGUID", clientGUID()),
         key("couponType", type), key("userType", kUserType), key("id", maxId), key("count", count)},
        [this, increment](const QVariantMap& reply) { couponSaveToArray(reply, increment); }, std::move(complete));
}

void MCMyWalletViewModel::getMoneryRequest(Complete complete)
{
    send(
        {key("service", "30709"), key("userType", kUserType), key("clientGUID", clientGUID()),
         key("checkCode", checkCode())},
        [this](const QVariantMap& reply) { currentCash = textOf(reply, QStringLiteral("currentCash")); },
        std::move(complete));
}

void MCMyWalletViewModel::listCashCount(const QString& count, const QString& maxId, bool increment, const QString& type,
                                        Complete complete)
{
    send(
        {key("service", "30710"), key("checkCode", checkCode()), key("clientGUID", clientGUID()), key("cashType", type),
         key("userType", kUserType), key("id", maxId), key("count", count)},
        [this, increment](const QVariantMap& reply) { cashSaveToArray(reply, increment); }, std::move(complete));
}

void MCMyWalletViewModel::listCardCountComplete(Complete complete)
{
    // Asks once with id 0 and a count of 100, without paging, so cards beyond the hundred
    // requested are not fetched by this method.
    send(
        {key("service", "30712"), key("userType", kUserType), key("checkCode", checkCode()),
         key("clientGUID", clientGUID()), key("id", QStringLiteral("0")), key("count", QStringLiteral("100"))},
        [this](const QVariantMap& reply) { cashCardToArray(reply); }, std::move(complete));
}

void MCMyWalletViewModel::uploadCardInfo(const MMBankModel& model, Complete complete)
{
    // The names cross over: the form's bankName takes model.bank, while model.bankName goes out as
    // cardIssuingBank. Only cardGUID is updated; cardListArray does not gain the new card until
    // the list is requested again.
    send(
        {key("service", "30711"), key("userType", kUserType), key("checkCode", checkCode()),
         key("clientGUID", clientGUID()), key("cardNum", model.cardNumber), key("cardType", model.cardType),
         key("cardHolder", model.person), key("cardIssuingBank", model.bankName), key("bankName", model.bank)},
        [this](const QVariantMap& reply) { cardGUID = textOf(reply, QStringLiteral("cardGUID")); },
        std::move(complete));
}

void MCMyWalletViewModel::delCardRequestWithGUID(const QString& guid, Complete complete)
{
    // cardGUIDArray receives the caller's string as it is. cardListArray still holds the deleted
    // card after success, so the caller has to reload the list.
    send({key("service", "30726"), key("userType", kUserType), key("clientGUID", clientGUID()),
          key("checkCode", checkCode()), key("type", QStringLiteral("1")), key("cardGUIDArray", guid)},
         {}, std::move(complete));
}

void MCMyWalletViewModel::saveToArray(const QVariantMap& reply, bool increment)
{
    // With 100 rows held and 20 in the reply, increment true leaves 120 and false leaves the 20
    // new ones.
    ViewModelRequest::keepRows(scoreListArray, reply, QStringLiteral("scoreRecord"), increment);
}

void MCMyWalletViewModel::couponSaveToArray(const QVariantMap& reply, bool increment)
{
    ViewModelRequest::keepRows(couponArray, reply, QStringLiteral("couponsList"), increment);
}

void MCMyWalletViewModel::cashSaveToArray(const QVariantMap& reply, bool increment)
{
    ViewModelRequest::keepRows(cashListArray, reply, QStringLiteral("cashRecord"), increment);
}

void MCMyWalletViewModel::cashCardToArray(const QVariantMap& reply)
{
    // Passes false because the card list is fetched in one piece; appending would repeat cards on
    // every reload.
    ViewModelRequest::keepRows(cardListArray, reply, QStringLiteral("cardList"), false);
}
