#pragma once

namespace platform {

class ProgressHUD;

// Told when a progress overlay has finished hiding. Optional.
class ProgressHUDDelegate
{
public:
    virtual ~ProgressHUDDelegate() = default;

    virtual void hudWasHidden(ProgressHUD*) {}
};

} // namespace platform
