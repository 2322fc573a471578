#pragma once

#include "common/MCNavBaseViewController.h"

// "车源详情" with its bar only: no back button and no right button. Nothing opens it.
class MCCarInfoDetailsViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCCarInfoDetailsViewController(QObject* parent = nullptr);

    void setButtonString() override;
};
