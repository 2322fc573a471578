#include "common/StringAdditions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QUuid>

QString StringAdditions::uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QSizeF StringAdditions::measureTextSize(const QString& text, const QFont& font, qreal width)
{
    if (text.isEmpty())
        return {0, 0};
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text);
    return bounds.size();
}
