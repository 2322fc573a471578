#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The app's font: Noto Sans CJK SC. "System font N" is that font at N pixels.
class Font
{
public:
    static QFont system(int px);
    static QFont boldSystem(int px);

    // Makes the family known to Qt (once) and returns it.
    static QString family();
};

} // namespace platform
