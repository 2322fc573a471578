/*
 * Makes identifiers with Qt and measures wrapped text with the platform's label layout.
 */
#include "common/StringAdditions.h"

#include "platform/LabelLayout.h"

#include <QUuid>

QString StringAdditions::uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QSizeF StringAdditions::measureTextSize(const QString& text, const QFont& font, qreal width)
{
    const QSizeF size = platform::LabelLayout::textSize(text, font, width);
    // The cap applies to the height; the width is passed on as measured.
    return {size.width(), qMin<qreal>(size.height(), 10000)};
}
