#pragma once

#include "common/MCNavBaseViewController.h"

// An earlier "关于鸣骋" with its bar only; the about page shown is MCAAbountController. Nothing opens it.
class MCAboutViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCAboutViewController(QObject* parent = nullptr);

    void setButtonString() override;
};
