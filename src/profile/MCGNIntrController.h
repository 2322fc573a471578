#pragma once

#include "wallet/MCWalletNoteViewController.h"

// The terms of service, the text shipped with the app ("tiankuan"), under the given title.
class MCGNIntrController : public MCWalletNoteViewController
{
    Q_OBJECT

public:
    explicit MCGNIntrController(const QString& titleStr = QStringLiteral("服务条款"), QObject* parent = nullptr);
};
