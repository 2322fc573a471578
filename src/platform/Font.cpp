#include "platform/Font.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <future>

namespace platform {

namespace {

const QString kFamily = QStringLiteral("Noto Sans CJK SC");
// Where the text font has no glyph, an emoji in a comment or topic draws in colour, not as a box.
const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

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
    const QStringList known = QFontDatabase::families();
    // Without fontconfig knowing the files, load them from where fonts-noto-cjk and
    // fonts-noto-color-emoji put them.
    if (!known.contains(kFamily)) {
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"));
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"));
    }
    if (!known.contains(kEmojiFamily))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"));
    return kFamily;
}

QFont makeFont(int px, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({Font::family(), kEmojiFamily});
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
