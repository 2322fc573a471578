#include "community/MCHDModelFrame.h"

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

void MCHDModelFrame::setModel(const MCHDModel& model)
{
    m_model = model;
    const qreal W = platform::Screen::main().width();
    leftImageF = QRectF(20, 20, 120, 80);
    titleF = QRectF(150, 20, W - 180, 20);
    timeF = QRectF(150, 47, W - 160, 18);
    yhmF = QRectF(150, 68, W - 160, 15);
    detailF = QRectF(150, 90, W - 180, 20);
    lineF = QRectF(0, 120, W, 1);
    rightDownF = QRectF(W - 127, 131, 110, 15);
    // Measured as shown: the encoded text is several times as wide and pushed the line off the row.
    const QSizeF business = sizeWithString(StringEncode::decodedOrEmpty(model.business.toString()),
                                           platform::Font::system(16), QSizeF(3.4e38, 16));
    // A long name starts no further left than the picture above it and ends in "…".
    const qreal businessWidth = qMin(business.width(), W - 157 - leftImageF.left());
    carF = QRectF(W - 157 - businessWidth, 128, businessWidth, business.height());
    cellHight = 138 + business.height();
}
