#pragma once

class QWidget;

namespace platform {

// Where alerts and sheets draw when the caller names no host: the app's window.
class OverlayHost
{
public:
    // The active window, else the first visible top-level window; nullptr when there is none.
    static QWidget* defaultHost();
    // Fades an overlay in when animations are on.
    static void fadeIn(QWidget* overlay);
};

} // namespace platform
