/*
 * Four wallet figures kept as texts, filled from a reply map or left null.
 */
#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// The wallet summary of a 30715 reply.
class MMWalletModel
{
public:
    // Leaves the texts null, whereas an empty map gives "0" in each.
    MMWalletModel() = default;
    explicit MMWalletModel(const QVariantMap& dic);
    static std::shared_ptr<MMWalletModel> initModelWithDic(const QVariantMap& dic);

    QString currentScore;
    QString coupon;
    QString cash;
    QString bankCard;
};
