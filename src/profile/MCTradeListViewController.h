#pragma once

#include "common/MCNavBaseViewController.h"

// An empty screen the "我的" tab names in a row it never shows.
class MCTradeListViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCTradeListViewController(QObject* parent = nullptr);
};
