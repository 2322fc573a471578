#pragma once

#include "platform/FocusImageItem.h"

namespace platform {

class FocusImageFrame;

// What a banner carousel tells its owner. Every method is optional.
class FocusImageFrameDelegate
{
public:
    virtual ~FocusImageFrameDelegate() = default;

    // A page was tapped.
    virtual void foucusImageFrame(FocusImageFrame*, const FocusImageItem& /*item*/) {}
};

} // namespace platform
