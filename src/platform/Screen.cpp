/*
 * Answers size and scale queries from a table of four screen classes. One shared object holds the
 * chosen option text, and each query looks its row up again, so a new choice shows in the next
 * call.
 */
#include "platform/Screen.h"

#include <array>

namespace platform {

namespace {

struct ScreenClass
{
    const char* option;
    qreal width;
    qreal height;
    qreal scale;
};

constexpr std::array<ScreenClass, 4> kClasses{{
    {"3.5", 320, 480, 2},
    {"4", 320, 568, 2},
    {"4.7", 375, 667, 2},
    {"5.5", 414, 736, 3},
}};

// The fallback is picked by position, so reordering kClasses would change it from the 4.7 row to
// another.
const ScreenClass& lookup(const QString& option)
{
    for (const ScreenClass& c : kClasses) {
        if (option == QLatin1String(c.option))
            return c;
    }
    return kClasses[2];
}

} // namespace

Screen& Screen::main()
{
    static Screen screen;
    return screen;
}

bool Screen::setScreenClass(const QString& option)
{
    if (!screenClasses().contains(option))
        return false;
    main().m_class = option;
    return true;
}

QStringList Screen::screenClasses()
{
    QStringList options;
    for (const ScreenClass& c : kClasses)
        options.append(QLatin1String(c.option));
    return options;
}

QString Screen::screenClass() const
{
    return m_class;
}

QRectF Screen::bounds() const
{
    const ScreenClass& c = lookup(m_class);
    return QRectF(0, 0, c.width, c.height);
}

QSizeF Screen::currentModeSize() const
{
    const ScreenClass& c = lookup(m_class);
    // The 5.5 class, 414 × 736 at scale 3, gives 1242 × 2208.
    return QSizeF(c.width * c.scale, c.height * c.scale);
}

qreal Screen::scale() const
{
    return lookup(m_class).scale;
}

} // namespace platform
