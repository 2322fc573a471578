#pragma once

#include "wallet/MCWalletNoteViewController.h"

// The wallet's balance questions page.
class MCYueViewController : public MCWalletNoteViewController
{
    Q_OBJECT

public:
    explicit MCYueViewController(QObject* parent = nullptr);
};
