#pragma once

#include "wallet/MCRulesWebViewController.h"

// The coupon rules page "优惠券使用说明".
class MCRulesOfCouponViewController : public MCRulesWebViewController
{
    Q_OBJECT

public:
    explicit MCRulesOfCouponViewController(QObject* parent = nullptr);
};
