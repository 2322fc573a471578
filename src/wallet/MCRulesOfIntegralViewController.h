#pragma once

#include "wallet/MCRulesWebViewController.h"

// The points rules page "兑换规则".
class MCRulesOfIntegralViewController : public MCRulesWebViewController
{
    Q_OBJECT

public:
    explicit MCRulesOfIntegralViewController(QObject* parent = nullptr);
};
