/*
 * Checks an address before handing it either to a replaceable handler or to the desktop; openURL
 * repeats the canOpenURL check itself, so callers need not.
 */
#include "platform/URLOpener.h"

#include <QDesktopServices>

namespace platform {

namespace {

std::function<bool(const QUrl&)>& testHandler()
{
    static std::function<bool(const QUrl&)> handler;
    return handler;
}

} // namespace

bool URLOpener::canOpenURL(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("tel"))
        return !url.path().isEmpty() || !url.host().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool URLOpener::openURL(const QUrl& url)
{
    if (!canOpenURL(url))
        return false;
    if (testHandler())
        return testHandler()(url);
    return QDesktopServices::openUrl(url);
}

void URLOpener::setHandlerForTesting(std::function<bool(const QUrl&)> handler)
{
    testHandler() = std::move(handler);
}

} // namespace platform
