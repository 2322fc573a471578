#pragma once

#include "wallet/MCWalletNoteViewController.h"

// The wallet's points notes page.
class MCWodeJFViewController : public MCWalletNoteViewController
{
    Q_OBJECT

public:
    explicit MCWodeJFViewController(QObject* parent = nullptr);
};
