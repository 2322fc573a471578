#include "platform/Font.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>

namespace platform {

namespace {

const QString kFamily = QStringLiteral("Noto Sans CJK SC");

// Reading the configuration and the font caches is most of what Qt's first look at the fonts costs.
// It starts once, on another thread, for whoever asks first.
const std::shared_future<void>& configurationLoad()
{
    static const std::shared_future<void> load = std::async(std::launch::async, [] { FcInit(); }).share();
    return load;
}

QString registerFamily()
{
    // Two threads that both read the configuration would both pay for it.
    configurationLoad().wait();
    if (QFontDatabase::families().contains(kFamily))
        return kFamily;
    // Without fontconfig knowing the files, load them from where fonts-noto-cjk puts them.
    const QStringList files{
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
        QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"),
    };
    for (const QString& file : files)
        QFontDatabase::addApplicationFont(file);
    return kFamily;
}

QFont makeFont(int px, QFont::Weight weight)
{
    QFont font(Font::family());
    font.setPixelSize(px);
    font.setWeight(weight);
    return font;
}

} // namespace

void Font::loadConfigurationInBackground()
{
    configurationLoad();
}

QString Font::family()
{
    static const QString family = registerFamily();
    return family;
}

QFont Font::system(int px)
{
    return makeFont(px, QFont::Normal);
}

QFont Font::boldSystem(int px)
{
    return makeFont(px, QFont::Bold);
}

} // namespace platform
