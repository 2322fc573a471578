#pragma once

#include "wallet/MCRulesWebViewController.h"

// "常见问题": the page the server names for the coupon rules. Nothing opens it. It asks for the address
// as it opens, as the rules pages do: waiting for a retry, it would stay empty.
class MCAnyQuestionViewController : public MCRulesWebViewController
{
    Q_OBJECT

public:
    explicit MCAnyQuestionViewController(QObject* parent = nullptr);
};
