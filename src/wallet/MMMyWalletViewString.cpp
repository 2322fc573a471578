/*
 * Builds five parallel lists of eleven entries, where one index describes the same row in each
 * list. Even indexes are real rows and odd ones separators, so an inserted row must go into each
 * list at the same place. The constructor sets the fixed texts and blank values;
 * setValueArrayJiFen() later writes the account's figures by index.
 */
#include "wallet/MMMyWalletViewString.h"

#include "platform/Screen.h"

MMMyWalletViewString::MMMyWalletViewString()
{
    const qreal height = platform::Screen::main().height();
    // Kept as text like the other heights: "55.00" on screens 667 or 736 high, "45.00" otherwise.
    const QString row = QString::asprintf("%.2f", height == 667 || height == 736 ? 55.0 : 45.0);
    walletImageArray = {QStringLiteral("积分"), {}, QStringLiteral("积分"),   {}, QStringLiteral("优惠券"),  {},
                        QStringLiteral("余额"), {}, QStringLiteral("银行卡"), {}, QStringLiteral("支付管理")};
    nameArray = {QStringLiteral("兑换优惠码"), {}, QStringLiteral("我的积分"),   {}, QStringLiteral("我的优惠券"), {},
                 QStringLiteral("我的余额"),   {}, QStringLiteral("我的银行卡"), {}, QStringLiteral("支付管理")};
    // One null text per row, so that the setter below has slots to assign to.
    for (int i = 0; i < nameArray.size(); ++i)
        valueArray << QString();
    walletHeightArray = {row, QStringLiteral("17.0"), row, QStringLiteral("1.0"), row, QStringLiteral("1.0"),
                         row, QStringLiteral("17.0"), row, QStringLiteral("1.0"), row};
    navArray = {QStringLiteral("MCCashCouponCodeViewController"), {}, QStringLiteral("MCIntegralViewController"), {},
                QStringLiteral("MCCouponViewController"),         {}, QStringLiteral("MCMyMoneryViewController"), {},
                QStringLiteral("MCCardManagementViewController"), {}, QStringLiteral("MCPaymentMgtController")};
}

void MMMyWalletViewString::setValueArrayJiFen(const QString& points, const QString& coupons, const QString& cash,
                                              const QString& cards)
{
    // With 120 points row 2 reads "120分"; rows 0 and 10 never get a value here.
    valueArray[2] = points + QStringLiteral("分");
    valueArray[4] = coupons + QStringLiteral("张");
    valueArray[6] = cash + QStringLiteral("元");
    valueArray[8] = cards + QStringLiteral("张");
}
