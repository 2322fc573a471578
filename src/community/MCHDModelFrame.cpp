#include "community/MCHDModelFrame.h"

#include "common/StringAdditions.h"
#include "common/StringEncode.h"
#include "platform/Font.h"
#include "platform/Screen.h"

#include <QFontMetricsF>

QSizeF MCHDModelFrame::sizeWithString(const QString& text, const QFont& font, const QSizeF& maxSize)
{
    if (text.isEmpty())
        return {};
    const QSizeF size = QFontMetricsF(font).size(Qt::TextSingleLine, text);
    return {qMin(size.width(), maxSize.width()), qMin(size.height(), maxSize.height())};
}

QString MCHDModelFrame::timeText(const MCHDModel& model)
{
    QString date = model.date.toString();
    date.remove(QStringLiteral("2016年")).remove(QLatin1Char(' '));
    // A dash between numbers is no break for the line breaker, which then cuts a date in two where the
    // line ends; a zero-width space after each dash lets a long range break there instead.
    const QString shown = StringEncode::decodedOrEmpty(date).replace(QLatin1Char('-'), QStringLiteral("-\u200B"));
    return QStringLiteral("活动时间: %1").arg(shown);
}

void MCHDModelFrame::setModel(const MCHDModel& model)
{
    m_model = model;
    const qreal W = platform::Screen::main().width();
    leftImageF = QRectF(20, 20, 120, 80);
    titleF = QRectF(150, 20, W - 180, 20);
    // A date wider than its line wraps, and what lies under it moves down with it.
    const qreal timeHeight = qMax<qreal>(
        18, StringAdditions::measureTextSize(timeText(model), platform::Font::system(16), W - 160).height());
    const qreal below = timeHeight - 18;
    timeF = QRectF(150, 47, W - 160, timeHeight);
    yhmF = QRectF(150, 68 + below, W - 160, 15);
    detailF = QRectF(150, 90 + below, W - 180, 20);
    lineF = QRectF(0, 120 + below, W, 1);
    rightDownF = QRectF(W - 127, 131 + below, 110, 15);
    // Measured as shown: the encoded text is several times as wide and pushed the line off the row.
    const QSizeF business = sizeWithString(StringEncode::decodedOrEmpty(model.business.toString()),
                                           platform::Font::system(16), QSizeF(3.4e38, 16));
    // A long name starts no further left than the picture above it and ends in "…".
    const qreal businessWidth = qMin(business.width(), W - 157 - leftImageF.left());
    carF = QRectF(W - 157 - businessWidth, 128 + below, businessWidth, business.height());
    cellHight = 138 + below + business.height();
}
