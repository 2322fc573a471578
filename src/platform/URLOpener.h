#pragma once

#include <QUrl>

#include <functional>

namespace platform {

// Hands an address to the system, as the phone's openURL does: "tel:" to the dialler (whatever the
// desktop has registered for it), "http" and "https" to the browser. Other schemes are refused.
class URLOpener
{
public:
    static bool canOpenURL(const QUrl& url);
    // False when the scheme is refused or the system could not open it.
    static bool openURL(const QUrl& url);

    // Tests see the addresses instead of the system; an empty handler goes back to the system.
    static void setHandlerForTesting(std::function<bool(const QUrl&)> handler);
};

} // namespace platform
