#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The app's font: Noto Sans CJK SC, with Noto Color Emoji for what it has no glyph of. "System font N"
// is that font at N pixels.
class Font
{
public:
    static QFont system(int px);
    static QFont boldSystem(int px);

    // Makes the family known to Qt (once) and returns it.
    static QString family();

    // Starts reading the system's font configuration on another thread, so that the first text
    // costs the window's thread less. Any time, also before the QApplication exists.
    static void loadConfigurationInBackground();
};

} // namespace platform
