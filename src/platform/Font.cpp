#include "platform/Font.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

const QString kFamily = QStringLiteral("Noto Sans CJK SC");

QString registerFamily()
{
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
