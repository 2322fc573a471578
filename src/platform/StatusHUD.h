#pragma once

#include <QString>

namespace platform {

// The plain-status overlay: one short status at a time on the app's window, with a mark, that hides
// by itself after a time that grows with the text and lets touches through.
// It always shows in its own light style (a white box, dark text and mark); no caller restyles it,
// and only a newer status takes it away early.
class StatusHUD
{
public:
    // The status with the error mark.
    static void showErrorWithStatus(const QString& status);

    // How long a status stays, in seconds on the app's time scale: half a second plus 60 ms a
    // character, at most 5 s.
    static double displayDurationForString(const QString& status);
};

} // namespace platform
