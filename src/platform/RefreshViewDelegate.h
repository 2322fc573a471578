#pragma once

namespace platform {

class RefreshBaseView;

// Told by a pull-to-refresh control. Every method is optional.
class RefreshViewDelegate
{
public:
    virtual ~RefreshViewDelegate() = default;

    // The user pulled the control far enough and let go, or beginRefreshing() was called.
    virtual void refreshViewBeginRefreshing(RefreshBaseView*) {}
};

} // namespace platform
