#pragma once

#include "platform/NaviError.h"

#include <QVariantMap>

namespace platform {

// What the navigation kit tells whoever asked for a route. Every method is optional; each plan ends
// with exactly one of them, on the main thread and never from inside the call that started it.
class NaviRoutePlanDelegate
{
public:
    virtual ~NaviRoutePlanDelegate() = default;

    virtual void routePlanDidFinished(const QVariantMap& /*userInfo*/) {}
    virtual void routePlanDidFailedWithError(const NaviError& /*error*/, const QVariantMap& /*userInfo*/) {}
    virtual void routePlanDidUserCanceled(const QVariantMap& /*userInfo*/) {}
};

} // namespace platform
