/*
 * Places a guide row's parts from the screen width alone, so no text can change the height.
 */
#include "community/MCGLModelFrame.h"

#include "platform/Screen.h"

// With W = 375 the title runs from 137 to 360; picture and text both end at 156, 20 above the
// row's end.
void MCGLModelFrame::setModel(const MCGLModel& model)
{
    m_model = model;
    const qreal W = platform::Screen::main().width();
    timeF = QRectF(17, 10, 100, 25);
    btnF = QRectF(W - 130, 10, 100, 25);
    assF = QRectF(W - 44, 0, 44, 44);
    lineF = QRectF(0, 45, W, 1);
    imagVF = QRectF(17, 56, 110, 100);
    TitleF = QRectF(137, 56, W - 152, 30);
    contentF = QRectF(137, 91, W - 152, 65);
    cellHight = 176;
}
