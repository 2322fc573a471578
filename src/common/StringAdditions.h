#pragma once

#include <QSizeF>
#include <QString>

class QFont;

// Small text helpers.
class StringAdditions
{
public:
    // A new random UUID, 36 characters, upper case.
    static QString uuid();
    // The size of the text drawn in the font and wrapped to width (at most 10,000 high); (0, 0) when empty.
    static QSizeF measureTextSize(const QString& text, const QFont& font, qreal width);
};
