#pragma once

#include "wallet/MCWalletNoteViewController.h"

// The wallet's promo-code notes page.
class MCYHMViewController : public MCWalletNoteViewController
{
    Q_OBJECT

public:
    explicit MCYHMViewController(QObject* parent = nullptr);
};
