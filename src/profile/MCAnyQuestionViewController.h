#pragma once

#include "wallet/MCRulesWebViewController.h"

// "常见问题": the page the server names for the coupon rules. Nothing opens it.
class MCAnyQuestionViewController : public MCRulesWebViewController
{
    Q_OBJECT

public:
    explicit MCAnyQuestionViewController(QObject* parent = nullptr);
};
