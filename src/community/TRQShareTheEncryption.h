#pragma once

#include <QString>

namespace platform {
class ShareSheet;
class ViewController;
} // namespace platform

// Shares a page through the share sheet, with the same title and address on every channel.
class TRQShareTheEncryption
{
public:
    // Shows the sheet over the target screen and returns it.
    static platform::ShareSheet* shareWithUrl(const QString& url, const QString& title, const QString& detailText,
                                              platform::ViewController* target);
};
