#pragma once

#include "common/MCNavBaseViewController.h"

// An empty screen the "我的" tab names in a row it never shows.
class MCPublicListViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCPublicListViewController(QObject* parent = nullptr);
};
