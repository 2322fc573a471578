/*
 * Computes the rectangles and the height of a complaint row from the screen width, the decoded
 * text and the number of pictures. setModel does all of it in one pass, and the cell later places
 * its widgets by the results.
 */
#include "community/MCTCModelFrame.h"

#include "common/StringAdditions.h"
#include "common/StringEncode.h"
#include "community/ForumProtocol.h"
#include "platform/Font.h"
#include "platform/Screen.h"

QSizeF MCTCModelFrame::sizeWithText(const QString& text, const QFont& font, const QSizeF& maxSize)
{
    const QSizeF size = StringAdditions::measureTextSize(text, font, maxSize.width());
    return {size.width(), qMin(size.height(), maxSize.height())};
}

int MCTCModelFrame::pictureSide(qreal width)
{
    // The 100 is five gaps of 20, around and between four pictures: width 400 gives (400 - 100) /
    // 4 = 75.
    return int((width - 100) / 4);
}

QStringList MCTCModelFrame::pictures() const
{
    if (m_model.imageArray.typeId() != QMetaType::QString)
        return {};
    return ForumProtocol::readPictureList(m_model.imageArray.toString());
}

void MCTCModelFrame::setModel(const MCTCModel& model)
{
    // Stored first, because pictures() below reads m_model and not the argument.
    m_model = model;
    const qreal W = platform::Screen::main().width();
    nameF = QRectF(17, 10, 100, 20);
    timeF = QRectF(W - 107, 10, 90, 20);
    zanBtnF = QRectF(W - 147, 10, 15, 17);
    numF = QRectF(W - 127, 10, 30, 20);
    lineF = QRectF(0, 40, W, 1);
    const QString text = StringEncode::decodedOrEmpty(model.comment.toString());
    // The text is 17 in from either side, and the huge height limit leaves it uncut.
    const QSizeF size = sizeWithText(text, platform::Font::system(17), QSizeF(W - 34, 3.4e38));
    contentF = QRectF(17, 51, size.width(), size.height());
    textBottom = 51 + size.height();
    const QStringList pieces = pictures();
    if (pieces.isEmpty()) {
        cellHight = textBottom + 10;
        return;
    }
    const int n = int(pieces.size());
    // Five pictures with side 75 take two lines: 2 * 75 + 10 + 30 = 190 below the text, while the
    // second line ends at 170.
    cellHight = textBottom + ((n + 3) / 4) * pictureSide(W) + 10 * (n / 4) + 30;
}
