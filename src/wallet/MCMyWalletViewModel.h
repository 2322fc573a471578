#pragma once

#include "wallet/MMBankModel.h"
#include "wallet/MMWalletModel.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// The wallet's requests. Each operation completes once with "YES" (the properties it names are
// updated first), the failure's words, "联接被取消", or the words of a network error; a failure
// leaves every property as it was. Lists hold the reply's rows as received; a first page
// replaces them, a later page appends.
class MCMyWalletViewModel : public QObject
{
    Q_OBJECT

public:
    using Complete = std::function<void(const QString& result)>;

    explicit MCMyWalletViewModel(QObject* parent = nullptr);

    void getWalletMessageComplete(Complete complete); // 30715
    void couponCode(const QString& code, Complete complete); // 30701
    void getRulesOfExchangeUrl(Complete complete); // 30703
    void getRulesOfIntegral(Complete complete); // 30706
    void getRulesOfCoupon(Complete complete); // 30708
    void getIntegralRequest(Complete complete); // 30704
    void listScoreCount(const QString& count, const QString& maxId, bool increment, const QString& type,
                        Complete complete); // 30705
    void listCouponCount(const QString& count, const QString& maxId, bool increment, const QString& type,
                         Complete complete); // 30707
    void getMoneryRequest(Complete complete); // 30709
    void listCashCount(const QString& count, const QString& maxId, bool increment, const QString& type,
                       Complete complete); // 30710
    void listCardCountComplete(Complete complete); // 30712
    void uploadCardInfo(const MMBankModel& model, Complete complete); // 30711
    void delCardRequestWithGUID(const QString& guid, Complete complete); // 30726

    void saveToArray(const QVariantMap& reply, bool increment);
    void couponSaveToArray(const QVariantMap& reply, bool increment);
    void cashSaveToArray(const QVariantMap& reply, bool increment);
    void cashCardToArray(const QVariantMap& reply);

    std::shared_ptr<MMWalletModel> walletModel;
    std::optional<QString> currentScore;
    std::optional<QString> totalScore;
    std::optional<QString> rulesOfExChangeWebUrl;
    std::optional<QString> rulesOfintegralWebUrl;
    std::optional<QString> rulesOfCouponUrl;
    std::optional<QString> currentCash;
    std::optional<QString> cardGUID;
    QVariantList scoreListArray;
    QVariantList couponArray;
    QVariantList cashListArray;
    QVariantList cardListArray;

    // The form keys of an operation in the order they are built; "service" first.
    using Keys = QList<QPair<QString, QString>>;

private:
    void send(const Keys& keys, std::function<void(const QVariantMap&)> store, Complete complete);
};
