#pragma once

#include "common/MCNavBaseViewController.h"

// The buy-a-car entry ("我要买车"). For now the frame only: its bar with the title and the way back.
class MCBuyCarIndexViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCBuyCarIndexViewController(QObject* parent = nullptr);

    void setButtonString() override;
};
