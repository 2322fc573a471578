/*
 * Serves a wallet of points, coupons, cash, bank cards and a pay password for each signed-in
 * phone, in memory only. Each wallet request first passes walletOf, which finds the user and makes
 * a sample wallet on first use, and then goes to its handler. Promo codes made by one user live in
 * a table shared by all wallets. Work guarded by the pay password finishes after a hash, so it
 * carries the phone along and looks the wallet up again. Cash is counted in fen and turned into
 * yuan text only for replies and records.
 */
#include "devserver/WalletServices.h"

#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"
#include "devserver/ServiceForm.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <memory>

namespace devserver {

namespace {

const QString kUnknownPromoCode = QStringLiteral("100700");
const QString kExpiredPromoCode = QStringLiteral("100701");
const QString kRedeemedPromoCode = QStringLiteral("100702");
const QString kPromoCodeExists = QStringLiteral("100704");
const QString kCardAdded = QStringLiteral("100705");
const QString kNotEnoughCash = QStringLiteral("100706");
const QString kWrongPayPassword = QStringLiteral("100707");
const QString kBadCard = QStringLiteral("100708");
const QString kPhoneMismatch = QStringLiteral("100710");
const QString kPayPasswordExists = QStringLiteral("100717");
const QString kOwnPromoCode = QStringLiteral("100718");

// Bounds of one wallet: the records keep the latest entries; a page holds at most 100 rows.
constexpr int kMaxRecords = 500;
constexpr int kMaxCards = 20;
constexpr int kMaxPage = 100;
constexpr int kMaxFieldLength = 64;
// Of the promo codes made: per user, and in all, so that no few users can spend what everyone shares.
constexpr int kMaxCodesPerCreator = 20;
constexpr int kMaxCreatedCodes = 10000;

// An amount in 元 with at most two decimals and four integer digits, in fen; -1 when it is none.
qint64 fenOf(const QString& text)
{
    // The pattern needs digits on both sides of a point, so "12." and ".5" are refused, as is any
    // sign. The largest amount is 9999.99, which is 999999 fen.
    static const QRegularExpression amount(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{1,4})(?:\\.([0-9]{1,2}))?")));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return -1;
    // The decimals are padded on the right before they are read: "12.5" becomes 12 * 100 + 50 =
    // 1250, not 1205. Without decimals the second capture is empty and pads to "00".
    return m.captured(1).toLongLong() * 100 + m.captured(2).leftJustified(2, QLatin1Char('0')).toLongLong();
}

bool isSixDigits(const QString& text)
{
    // The password stays text, so leading zeros count and "000123" is a valid one.
    static const QRegularExpression sixDigits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{6}")));
    return sixDigits.match(text).hasMatch();
}

// A non-negative decimal count; -1 when the text is none.
int count(const QString& text)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,6}")));
    // Six digits at most keep the value well inside an int.
    return digits.match(text).hasMatch() ? text.toInt() : -1;
}

QString day(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

QString yuan(qint64 fen)
{
    // Expects an amount that is not negative, since the remainder would carry a sign of its own;
    // callers with a negative amount write the sign themselves. 1205 gives "12.05".
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

QVariantMap coupon(const QString& title, const QString& price, const QString& limit, int daysLeft)
{
    // The spending limit is ten times the price, so "50" needs 500. This works for whole numbers
    // only: toInt reads "50.00" as 0, so a caller with such a price has to replace limPrice. A
    // negative daysLeft gives a deadline in the past and an effectiveTime of "0".
    return {{QStringLiteral("couponTitle"), title},
            {QStringLiteral("price"), price},
            {QStringLiteral("limPrice"), QStringLiteral("满%1元可用").arg(price.toInt() * 10)},
            {QStringLiteral("limPlatform"), limit},
            {QStringLiteral("limPay"), QStringLiteral("仅限在线支付使用")},
            {QStringLiteral("deadline"), day(daysLeft)},
            {QStringLiteral("effectiveTime"), QString::number(std::max(daysLeft, 0))}};
}

// Wallets are stored by value in a hash, so a reference to one is good for the current call only.
// Code that runs later must keep the phone and ask walletOf again.
struct Wallet
{
    QString phone; // whose it is
    qint64 currentScore = 0;
    qint64 totalScore = 0;
    qint64 cashFen = 0;
    QVariantList scoreRecords; // newest first
    QVariantList cashRecords; // newest first
    QVariantList coupons;
    QVariantList expiredCoupons;
    QVariantList cards;
    // Holds codes trimmed and in upper case, the form redeem looks them up in.
    QSet<QString> redeemed;
    QSet<QString> created; // promo codes this user made, which they cannot redeem
    // Empty until a first password is kept; the handlers take that emptiness to mean that none is
    // set.
    AccountServices::SaltedHash payPassword;
    // While a first pay password is being hashed: the other requests to set one, answered once it is kept.
    bool settingPayPassword = false;
    QList<std::shared_ptr<QPromise<Reply>>> waitingSets;
};

void prepend(QVariantList& records, const QVariantMap& row)
{
    records.prepend(row);
    // New rows go in front, so cutting the list at the end drops the oldest.
    if (records.size() > kMaxRecords)
        records.resize(kMaxRecords);
}

Wallet sampleWallet()
{
    Wallet wallet;
    static const char* const scoreTitles[] = {"每日签到", "发布车源", "完善个人资料", "评价车商", "兑换优惠券"};
    for (int i = 0; i < 23; ++i) {
        // Every fifth record is a spend, which matches the fifth title, the exchange for a coupon.
        const bool spent = i % 5 == 4;
        const int points = spent ? -200 : 20 + (i % 4) * 10;
        wallet.scoreRecords.append(QVariantMap{
            {QStringLiteral("title"), QString::fromUtf8(scoreTitles[i % 5])},
            {QStringLiteral("time"), day(-i) + QStringLiteral(" 10:%1").arg(i % 60, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("score"), (points > 0 ? QStringLiteral("+") : QString()) + QString::number(points)}});
        // The total counts earned points only, while the current score also falls with each spend.
        if (points > 0)
            wallet.totalScore += points;
        wallet.currentScore += points;
    }
    // The records alone sum to 650 earned and 800 spent, which would leave the current score at
    // -150. The extra 1000 makes it 850, with a total of 1650.
    wallet.currentScore += 1000;
    wallet.totalScore += 1000;
    static const char* const cashReasons[] = {"卖车定金退回", "邀请好友奖励", "提现到银行卡", "活动返现"};
    for (int i = 0; i < 12; ++i) {
        // The third of every four records is a withdrawal, to match the third reason.
        const bool out = i % 4 == 2;
        const qint64 fen = out ? -10000 : 2550 + i * 100;
        wallet.cashRecords.append(QVariantMap{
            {QStringLiteral("reason"), QString::fromUtf8(cashReasons[i % 4])},
            {QStringLiteral("recordTime"), day(-2 * i) + QStringLiteral(" 15:30")},
            {QStringLiteral("cash"),
             (out ? QStringLiteral("-") : QStringLiteral("+")) + yuan(std::abs(fen)) + QStringLiteral("元")}});
        wallet.cashFen += fen;
    }
    // The sample records sum to -2250 fen; this opening amount brings the balance to 47750 fen,
    // shown as "477.50".
    wallet.cashFen += 50000;
    wallet.coupons = {
        coupon(QStringLiteral("鸣骋检测服务券"), QStringLiteral("50"), QStringLiteral("仅限车辆检测使用"), 12),
        coupon(QStringLiteral("新车首付立减券"), QStringLiteral("200"), QStringLiteral("全平台通用"), 30),
        coupon(QStringLiteral("过户代办优惠券"), QStringLiteral("30"), QStringLiteral("仅限过户代办使用"), 3)};
    wallet.expiredCoupons = {
        coupon(QStringLiteral("春节购车红包"), QStringLiteral("100"), QStringLiteral("全平台通用"), -20),
        coupon(QStringLiteral("保养套餐立减券"), QStringLiteral("40"), QStringLiteral("仅限合作门店使用"), -3)};
    return wallet;
}

class WalletServices : public QObject
{
public:
    explicit WalletServices(DevServer& server)
        : QObject(&server)
        , m_server(server)
    {
        const auto add = [&](const char* code, Reply (WalletServices::*handler)(Wallet&, const QVariantMap&)) {
            // The stored lambda outlives this constructor, so it copies the handler pointer
            // instead of referring to it. It does hold this, which works because the object lives
            // as long as its parent, the server.
            server.registerMainService(QString::fromLatin1(code), [this, handler](const QVariantMap& form) {
                Wallet* wallet = walletOf(form);
                // The one sign-in check for all handlers added this way: they can rely on a wallet
                // that exists and belongs to the sender of the form.
                return wallet ? (this->*handler)(*wallet, form) : Reply::result(kNotLoggedIn);
            });
        };
        add("30701", &WalletServices::redeem);
        add("30704", &WalletServices::points);
        add("30705", &WalletServices::pointRecords);
        add("30707", &WalletServices::couponList);
        add("30709", &WalletServices::balance);
        add("30710", &WalletServices::cashRecords);
        add("30711", &WalletServices::addCard);
        add("30712", &WalletServices::cardList);
        add("30715", &WalletServices::summary);
        add("30726", &WalletServices::deleteCard);
        add("30702", &WalletServices::createPromoCode);
        add("30713", &WalletServices::withdraw);
        add("30716", &WalletServices::changePayPassword);
        add("30718", &WalletServices::resetPayPassword);
        add("30727", &WalletServices::setPayPassword);
        add("30728", &WalletServices::hasPayPassword);
        // The rules addresses point at pages this server serves itself, as a GET on its own path.
        const auto rules = [&](const char* code, const char* page) {
            // These need no signed-in user, unlike the handlers above. The page name is kept as a
            // bare pointer, so rules must be given string literals.
            server.registerMainService(QString::fromLatin1(code), [this, page](const QVariantMap&) {
                const QString url = QStringLiteral("http://127.0.0.1:%1/MingtuServer?service=rulesPage&page=%2")
                                        .arg(m_server.ports().main)
                                        .arg(QString::fromLatin1(page));
                return Reply::success({{QStringLiteral("URL"), url}});
            });
        };
        rules("30703", "exchange");
        rules("30706", "integral");
        rules("30708", "coupon");
        server.registerMainService(QStringLiteral("rulesPage"),
                                   [](const QVariantMap& form) { return rulesPage(field(form, "page")); });
    }

private:
    Wallet* walletOf(const QVariantMap& form)
    {
        // Null when the server has no account services or the form belongs to no signed-in user;
        // both end as the same refusal.
        const AccountServices* accounts = AccountServices::of(m_server);
        const QString phone = accounts ? accounts->signedInPhone(form) : QString();
        if (phone.isEmpty())
            return nullptr;
        return walletOf(phone);
    }

    Wallet* walletOf(const QString& phone)
    {
        // The pointer leads into m_wallets, and inserting another user's wallet may move the
        // entries. Use it within the current call and do not store it.
        auto it = m_wallets.find(phone);
        if (it == m_wallets.end()) {
            it = m_wallets.insert(phone, sampleWallet());
            it->phone = phone;
        }
        return &*it;
    }

    // The rows from "id" on, at most "count" of them; false on a bad id or count.
    static bool page(const QVariantList& rows, const QVariantMap& form, QVariantList* out)
    {
        // The start is capped at the row count and the size at kMaxPage, so a large request is
        // shortened rather than refused. With 23 rows, id 20 and count 10 give three; an id past
        // the end or a count of 0 gives an empty page, which is still a success.
        const int from = count(field(form, "id"));
        const int size = count(field(form, "count"));
        if (from < 0 || size < 0)
            return false;
        *out = rows.mid(std::min<qsizetype>(from, rows.size()), std::min(size, kMaxPage));
        return true;
    }

    Reply redeem(Wallet& wallet, const QVariantMap& form)
    {
        // The same trimming and upper-casing as in createPromoCode, so that " mc2026 " and
        // "MC2026" are one code.
        const QString code = field(form, "promoCode").trimmed().toUpper();
        if (code == QLatin1String("OLD2015"))
            return Reply::result(kExpiredPromoCode);
        const auto created = m_createdCodes.constFind(code);
        // A code is known when it is one of the two built-in ones or was made by a user; anything
        // else stops here, before the wallet is touched.
        if (code != QLatin1String("MC2026") && code != QLatin1String("JIFEN500")
            && created == m_createdCodes.constEnd())
            return Reply::result(kUnknownPromoCode);
        // Asked before the redeemed check, so the maker of a code gets this answer each time.
        if (wallet.created.contains(code))
            return Reply::result(kOwnPromoCode);
        if (wallet.redeemed.contains(code))
            return Reply::result(kRedeemedPromoCode);
        wallet.redeemed.insert(code);
        // A made code cannot hide a built-in one, because createPromoCode refuses those names. The
        // final branch is therefore reached by JIFEN500 alone.
        if (created != m_createdCodes.constEnd()) {
            wallet.coupons.prepend(*created);
        } else if (code == QLatin1String("MC2026")) {
            wallet.coupons.prepend(
                coupon(QStringLiteral("优惠码兑换券"), QStringLiteral("100"), QStringLiteral("全平台通用"), 60));
        } else {
            // Both scores rise, as for any earned points, and the record below keeps the history
            // in step with them.
            wallet.currentScore += 500;
            wallet.totalScore += 500;
            prepend(wallet.scoreRecords,
                    {{QStringLiteral("title"), QStringLiteral("优惠码兑换积分")},
                     {QStringLiteral("time"), day(0) + QStringLiteral(" 09:00")},
                     {QStringLiteral("score"), QStringLiteral("+500")}});
        }
        return Reply::success();
    }

    Reply points(Wallet& wallet, const QVariantMap&)
    {
        return Reply::success({{QStringLiteral("currentScore"), QString::number(wallet.currentScore)},
                               {QStringLiteral("totalScore"), QString::number(wallet.totalScore)}});
    }

    Reply pointRecords(Wallet& wallet, const QVariantMap& form)
    {
        QVariantList rows;
        if (!page(wallet.scoreRecords, form, &rows))
            return Reply::result(kBadRequest);
        return Reply::success({{QStringLiteral("scoreRecord"), rows}});
    }

    Reply couponList(Wallet& wallet, const QVariantMap& form)
    {
        const QString type = field(form, "couponType");
        // "0" asks for the usable coupons and "1" for the expired ones; a missing or different
        // type is refused instead of falling back to one of them.
        if (type != QLatin1String("0") && type != QLatin1String("1"))
            return Reply::result(kBadRequest);
        QVariantList rows;
        if (!page(type == QLatin1String("0") ? wallet.coupons : wallet.expiredCoupons, form, &rows))
            return Reply::result(kBadRequest);
        return Reply::success({{QStringLiteral("couponsList"), rows}});
    }

    Reply balance(Wallet& wallet, const QVariantMap&)
    {
        return Reply::success({{QStringLiteral("currentCash"), yuan(wallet.cashFen)}});
    }

    Reply cashRecords(Wallet& wallet, const QVariantMap& form)
    {
        QVariantList rows;
        if (!page(wallet.cashRecords, form, &rows))
            return Reply::result(kBadRequest);
        return Reply::success({{QStringLiteral("cashRecord"), rows}});
    }

    Reply addCard(Wallet& wallet, const QVariantMap& form)
    {
        // The number must be 12 to 23 digits with no spaces. A full wallet is refused with the
        // same code as a malformed card.
        static const QRegularExpression cardNumber(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{12,23}")));
        const QString number = field(form, "cardNum");
        const QString holder = field(form, "cardHolder");
        const QString bank = field(form, "bankName");
        if (!cardNumber.match(number).hasMatch() || holder.isEmpty() || bank.isEmpty()
            || holder.size() > kMaxFieldLength || bank.size() > kMaxFieldLength
            || field(form, "cardIssuingBank").size() > kMaxFieldLength || wallet.cards.size() >= kMaxCards)
            return Reply::result(kBadCard);
        // Only the number decides whether a card is a duplicate, and only within this wallet:
        // another user may add the same one.
        for (const QVariant& card : std::as_const(wallet.cards)) {
            if (card.toMap().value(QStringLiteral("cardNum")).toString() == number)
                return Reply::result(kCardAdded);
        }
        const QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // A card type that is too long is cut to fit, while the other long texts were refused
        // above. The GUID made here is how withdraw and deleteCard find the card.
        wallet.cards.append(QVariantMap{{QStringLiteral("cardGUID"), guid},
                                        {QStringLiteral("cardNum"), number},
                                        {QStringLiteral("cardType"), field(form, "cardType").left(kMaxFieldLength)},
                                        {QStringLiteral("cardHolder"), holder},
                                        {QStringLiteral("cardIssuingBank"), field(form, "cardIssuingBank")},
                                        {QStringLiteral("bankName"), bank}});
        return Reply::success({{QStringLiteral("cardGUID"), guid}});
    }

    Reply cardList(Wallet& wallet, const QVariantMap& form)
    {
        QVariantList rows;
        if (!page(wallet.cards, form, &rows))
            return Reply::result(kBadRequest);
        return Reply::success({{QStringLiteral("cardList"), rows}});
    }

    Reply deleteCard(Wallet& wallet, const QVariantMap& form)
    {
        // The value is compared as a whole with each card's GUID, so one request removes one card.
        const QString guid = field(form, "cardGUIDArray");
        const qsizetype before = wallet.cards.size();
        wallet.cards.removeIf(
            [&](const QVariant& card) { return card.toMap().value(QStringLiteral("cardGUID")).toString() == guid; });
        // The list shrinks only if a card matched, which tells an unknown GUID from a deletion.
        return wallet.cards.size() < before ? Reply::success() : Reply::result(kBadCard);
    }

    Reply summary(Wallet& wallet, const QVariantMap&)
    {
        return Reply::success({{QStringLiteral("currentScore"), QString::number(wallet.currentScore)},
                               {QStringLiteral("coupon"), QString::number(wallet.coupons.size())},
                               {QStringLiteral("cash"), yuan(wallet.cashFen)},
                               {QStringLiteral("bankCard"), QString::number(wallet.cards.size())}});
    }

    Reply setPayPassword(Wallet& wallet, const QVariantMap& form)
    {
        const QString password = field(form, "password");
        if (!isSixDigits(password))
            return Reply::result(kBadRequest);
        // Replacing a pay password takes the old one (30716) or a code (30718).
        if (!wallet.payPassword.isEmpty())
            return Reply::result(kPayPasswordExists);
        // One being set now will be kept: the others are answered then, with no hash of their own.
        if (wallet.settingPayPassword) {
            // The promise is started before its future is handed out and is kept in the wallet
            // until the hash under way ends. Its result is then kPayPasswordExists, because by
            // that time a password has been kept.
            auto waiting = std::make_shared<QPromise<Reply>>();
            waiting->start();
            wallet.waitingSets.append(waiting);
            return Reply::toCome(waiting->future());
        }
        Reply reply = AccountServices::of(m_server)->afterHashing(
            password, [this, phone = wallet.phone](const AccountServices::SaltedHash& hashed) {
                // Runs once the hash is ready, when the wallet reference of the request may no
                // longer hold, hence the new lookup by phone.
                Wallet* later = walletOf(phone);
                later->settingPayPassword = false;
                // The list is taken out of the wallet before the loop, so answering a request
                // cannot change the list being walked, and none is answered twice.
                for (const std::shared_ptr<QPromise<Reply>>& waiting : std::exchange(later->waitingSets, {})) {
                    waiting->addResult(Reply::result(kPayPasswordExists));
                    waiting->finish();
                }
                // A reset by code (30718) may have set one while this one was hashed.
                if (!later->payPassword.isEmpty())
                    return Reply::result(kPayPasswordExists);
                later->payPassword = hashed;
                return Reply::success();
            });
        // Set only when the hash is still to come. Had the reply been ready at once, a flag set
        // here would stay up with nothing left to clear it, and later requests would wait for
        // good.
        wallet.settingPayPassword = reply.isToCome();
        return reply;
    }

    Reply hasPayPassword(Wallet& wallet, const QVariantMap&)
    {
        return Reply::success(
            {{QStringLiteral("state"), wallet.payPassword.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")}});
    }

    Reply withdraw(Wallet& wallet, const QVariantMap& form)
    {
        const qint64 fen = fenOf(field(form, "cash"));
        // Covers both a text that is no amount, which gives -1, and zero, such as "0" or "0.00".
        if (fen <= 0)
            return Reply::result(kBadRequest);
        const QString guid = field(form, "cardGUID");
        const auto card = std::find_if(wallet.cards.cbegin(), wallet.cards.cend(), [&](const QVariant& c) {
            return c.toMap().value(QStringLiteral("cardGUID")).toString() == guid;
        });
        // Amount and card are checked before the password, so a request that could not be paid
        // anyway costs no hash.
        if (guid.isEmpty() || card == wallet.cards.cend())
            return Reply::result(kBadCard);
        // The lambda takes copies of the phone, GUID and amount, since the form and the wallet
        // reference belong to this call only.
        return withPayPassword(wallet, field(form, "cashPassword"), [this, phone = wallet.phone, guid, fen] {
            // What the wallet holds is read now, after the hash: other requests may have changed it.
            Wallet& later = *walletOf(phone);
            const auto card = std::find_if(later.cards.cbegin(), later.cards.cend(), [&](const QVariant& c) {
                return c.toMap().value(QStringLiteral("cardGUID")).toString() == guid;
            });
            // The card may have been deleted while the password was being checked.
            if (card == later.cards.cend())
                return Reply::result(kBadCard);
            return pay(later, card->toMap().value(QStringLiteral("cardNum")).toString(), fen);
        });
    }

    static Reply pay(Wallet& wallet, const QString& number, qint64 fen)
    {
        // The balance is compared and reduced in one go with no hash between, so several pending
        // withdrawals cannot take it below zero. Withdrawing exactly what is there is allowed.
        // From 47750 fen, "100.5" takes 10050 and leaves "377.00".
        if (fen > wallet.cashFen)
            return Reply::result(kNotEnoughCash);
        wallet.cashFen -= fen;
        // The record shows just the last four digits of the card number.
        prepend(wallet.cashRecords,
                {{QStringLiteral("reason"), QStringLiteral("提现到银行卡(%1)").arg(number.right(4))},
                 {QStringLiteral("recordTime"),
                  QDateTime::currentDateTime()
                      .toTimeZone(QTimeZone("Asia/Shanghai"))
                      .toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
                 {QStringLiteral("cash"), QStringLiteral("-") + yuan(fen) + QStringLiteral("元")}});
        return Reply::success({{QStringLiteral("currentCash"), yuan(wallet.cashFen)}});
    }

    Reply changePayPassword(Wallet& wallet, const QVariantMap& form)
    {
        const QString next = field(form, "newPassword");
        // The new password's form is checked first, so a malformed one is refused before the old
        // one is tested.
        if (!isSixDigits(next))
            return Reply::result(kBadRequest);
        // Two hashes follow one another: the old password is checked, and then the continuation
        // hashes the new one and returns that reply in turn.
        return withPayPassword(wallet, field(form, "oldPassword"),
                               [this, phone = wallet.phone, next] { return replacePayPassword(phone, next); });
    }

    Reply replacePayPassword(const QString& phone, const QString& next)
    {
        return AccountServices::of(m_server)->afterHashing(
            next, [this, phone](const AccountServices::SaltedHash& hashed) {
                // Overwrites whatever password is there, and sets a first one if there was none,
                // so callers must have proved the user's right to change it. The wrong tries are
                // forgotten only after the new hash is in place.
                walletOf(phone)->payPassword = hashed;
                AccountServices::of(m_server)->forgetWrongPayPasswords(phone);
                return Reply::success();
            });
    }

    Reply resetPayPassword(Wallet& wallet, const QVariantMap& form)
    {
        // Not tested for null: this handler is reached only after walletOf found the user through
        // the same account services.
        AccountServices* accounts = AccountServices::of(m_server);
        const QString phone = accounts->signedInPhone(form);
        const QString next = field(form, "newPassword");
        if (!isSixDigits(next))
            return Reply::result(kBadRequest);
        if (field(form, "phoneNum") != phone)
            return Reply::result(kPhoneMismatch);
        // Comes last, so a malformed password or another phone number is refused before the code
        // is used. An empty result means that the code was accepted.
        const QString refused = accounts->takeCode(phone, AccountServices::kSignedInUser, field(form, "securityCode"));
        if (!refused.isEmpty())
            return Reply::result(refused);
        return replacePayPassword(wallet.phone, next);
    }

    // then's reply when the secret is the wallet's pay password; else the refusal.
    Reply withPayPassword(const Wallet& wallet, const QString& secret, AccountServices::Then then)
    {
        // A wallet without a pay password gets the same refusal as a wrong one, and no check is
        // started.
        if (wallet.payPassword.isEmpty())
            return Reply::result(kWrongPayPassword);
        return AccountServices::of(m_server)->checkPayPassword(wallet.phone, wallet.payPassword, secret,
                                                               std::move(then));
    }

    // A dealer's promo code for an event; once created, any other user can redeem it (30701) for a coupon.
    Reply createPromoCode(Wallet& wallet, const QVariantMap& form)
    {
        // One to 9999 days, with no zero and no leading zeros.
        static const QRegularExpression days(QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,3}")));
        const QString code = field(form, "promoCode").trimmed().toUpper();
        const QString title = field(form, "couponTitle").trimmed();
        const QString dealer = field(form, "whoAdded").trimmed();
        const qint64 price = fenOf(field(form, "price"));
        // The price must be above zero, but the spending limit may be zero. A text that is no
        // amount gives -1 and fails either test.
        const bool valid = !code.isEmpty() && !title.isEmpty() && !dealer.isEmpty() && code.size() <= kMaxFieldLength
            && title.size() <= kMaxFieldLength && dealer.size() <= kMaxFieldLength && price > 0
            && fenOf(field(form, "limPrice")) >= 0 && days.match(field(form, "promoValidity")).hasMatch()
            && days.match(field(form, "couponValidity")).hasMatch();
        if (!valid)
            return Reply::result(kBadRequest);
        // The built-in codes are absent from the table, so they are named here; otherwise a user
        // could make a code that redeem treats differently.
        if (m_createdCodes.contains(code) || code == QLatin1String("MC2026") || code == QLatin1String("JIFEN500")
            || code == QLatin1String("OLD2015"))
            return Reply::result(kPromoCodeExists);
        // Codes are not removed from either collection, so both limits count everything made since
        // the server started.
        if (wallet.created.size() >= kMaxCodesPerCreator || m_createdCodes.size() >= kMaxCreatedCodes)
            return Reply::result(kBadRequest);
        QVariantMap row = coupon(title, yuan(price), field(form, "limPlatform").left(kMaxFieldLength),
                                 field(form, "couponValidity").toInt());
        row.insert(QStringLiteral("price"), yuan(price));
        // Replaces the limit coupon() worked out: it was given a price such as "50.00", which
        // toInt reads as 0. The text from the form is used as it was sent.
        row.insert(QStringLiteral("limPrice"), QStringLiteral("满%1万元可用").arg(field(form, "limPrice")));
        row.insert(QStringLiteral("limPay"), field(form, "limPay").left(kMaxFieldLength));
        // Both entries are needed: the shared table lets other users redeem the code, and the
        // wallet's own set keeps its maker from doing so and counts towards the limit per user.
        m_createdCodes.insert(code, row);
        wallet.created.insert(code);
        return Reply::success();
    }

    static Reply rulesPage(const QString& page)
    {
        // The keys must stay equal to the page names the constructor passes to rules, or the
        // addresses handed out there lead to a 404.
        static const QHash<QString, QPair<const char*, const char*>> pages = {
            {QStringLiteral("exchange"),
             {"兑换规则",
              "<p>优惠码由鸣骋平台或合作车商发放，兑换后成为钱包里的优惠券。</p>"
              "<p>每个优惠码只能兑换一次，过期的优惠码不能兑换。</p>"}},
            {QStringLiteral("integral"),
             {"积分规则",
              "<p>每日签到、发布车源、完善个人资料、评价车商都可以获得积分。</p>"
              "<p>积分可以兑换优惠券，兑换后积分不退还。</p>"}},
            {QStringLiteral("coupon"),
             {"优惠券使用说明",
              "<p>优惠券只能在有效期内使用，不找零、不兑换现金。</p>"
              "<p>平台优惠券在所有合作车商处可用，车商优惠券只在发放的车商处可用。</p>"}},
        };
        const auto found = pages.constFind(page);
        if (found == pages.constEnd())
            return Reply::status(404, "not found");
        // Both texts go into one arg call, which fills %1 and %2 in a single pass, so a percent
        // sign in a text is not taken for a place to fill. The requested page name only picks an
        // entry and does not appear in the HTML.
        const QString html =
            QStringLiteral(
                "<html><head><meta charset=\"utf-8\"><title>%1</title></head><body><h3>%1</h3>%2</body></html>")
                .arg(QString::fromUtf8(found->first), QString::fromUtf8(found->second));
        return Reply::raw(html.toUtf8(), "text/html; charset=utf-8");
    }

    DevServer& m_server;
    QHash<QString, Wallet> m_wallets; // by phone; one per account, so bounded by the accounts
    QHash<QString, QVariantMap> m_createdCodes; // by code, the coupon a redemption gives
};

} // namespace

void registerWalletServices(DevServer& server)
{
    // Not a leak: the constructor makes the server the parent, which deletes the object along with
    // itself.
    new WalletServices(server);
}

} // namespace devserver
