#pragma once

#include <QVariantMap>

namespace platform {

// What the navigation kit's guidance window tells its owner. Every method is optional.
class NaviUIManagerDelegate
{
public:
    virtual ~NaviUIManagerDelegate() = default;

    // The user left the guidance.
    virtual void onExitNaviUI(const QVariantMap& /*extraInfo*/) {}
    // The user declined the notice shown before the first guidance.
    virtual void onExitDeclarationUI(const QVariantMap& /*extraInfo*/) {}
};

} // namespace platform
