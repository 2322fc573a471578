#pragma once

#include "common/MCNavBaseViewController.h"

// The sell-a-car start ("我要卖车"). For now the frame only: its bar with the title and the way back.
class MCSaleCarIndexViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCSaleCarIndexViewController(QObject* parent = nullptr);

    void setButtonString() override;
};
