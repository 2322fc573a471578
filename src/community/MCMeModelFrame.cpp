/*
 * Lays out one message row from the screen width and the measured height of its decoded text.
 */
#include "community/MCMeModelFrame.h"

#include "common/StringEncode.h"
#include "community/MCFamilyGroupFrame.h"
#include "platform/Font.h"
#include "platform/Screen.h"

#include <limits>

void MCMeModelFrame::setModel(const MCMeModel& model)
{
    m_model = model;
    const qreal W = platform::Screen::main().width();
    const qreal textWidth = W - 220;
    imageViewF = QRectF(10, 10, 80, 80);
    pictureF = QRectF(W - 120, 10, 110, 110);
    nameF = QRectF(100, 10, textWidth, 20);
    const QSizeF content = MCFamilyGroupFrame::sizeWithString(StringEncode::decodedOrEmpty(model.message),
                                                              platform::Font::system(14),
                                                              QSizeF(textWidth, std::numeric_limits<float>::max()));
    // QRectF's bottom is exactly top plus height, so the text starts at 30 + 5 = 35.
    contentF = QRectF(100, nameF.bottom() + 5, textWidth, content.height());
    // A 20 high text ends at 55, yet the time stays at 76; a 100 high one ends at 135 and moves it
    // to 140.
    timeF = QRectF(100, qMax(contentF.bottom() + 5, 76.0), textWidth, 14);
    // The large picture ends at 120, so a row is at least 130 high; with the time at 140 it grows
    // to 164.
    cellHeigh = qMax(pictureF.bottom(), timeF.bottom()) + 10;
}
