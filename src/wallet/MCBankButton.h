#pragma once

#include "platform/Button.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class DownSheetModel;

// The withdrawal screen's chosen account: the bank's icon, the account text and a down arrow;
// a tap opens the account sheet.
class MCBankButton : public platform::Button
{
    Q_OBJECT

public:
    explicit MCBankButton(QWidget* parent = nullptr);

    void createSubViewsui();
    void showAccount(const DownSheetModel& account);

    platform::ImageView* iconImageView = nullptr;
    platform::Label* titleLbl = nullptr;
    platform::ImageView* assImaeView = nullptr;
};
