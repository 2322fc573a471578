#pragma once

#include "wallet/MCRulesWebViewController.h"

// The promo-code rules page "兑换规则".
class MCRulesOfExChangeViewController : public MCRulesWebViewController
{
    Q_OBJECT

public:
    explicit MCRulesOfExChangeViewController(QObject* parent = nullptr);
};
