/*
 * Stacks the row's rectangles downwards, each taking its top from the bottom of one above, so a
 * changed height moves what follows.
 */
#include "cardetail/MCSameCarResorceFrame.h"

#include "platform/Screen.h"

void MCSameCarResorceFrame::setModel(const MCSameCarResorceModel& model)
{
    m_model = model;
    const qreal W = platform::Screen::main().width();
    m_bussinessNameF = QRectF(17, 0, 190, 29);
    m_timeF = QRectF(W - 120, 0, 100, 29);
    m_lineF = QRectF(0, 28, W, 1);
    m_TitleF = QRectF(17, m_lineF.bottom(), W - 20, 35);
    m_imageF = QRectF(17, m_TitleF.bottom(), 95, 70);
    // The right-hand column starts 10 right of the photo.
    const qreal column = m_imageF.right() + 10;
    m_upPaiF = QRectF(column, m_TitleF.bottom(), W - m_imageF.right() - 30, 25);
    m_MileF = QRectF(column, m_upPaiF.bottom(), 140, 25);
    m_priceF = QRectF(column, m_MileF.bottom(), 140, 25);
    m_CarTypeF = QRectF(W - 62.5, m_MileF.bottom(), 42.5, 25);
    // The title ends at 64 and three lines of 25 follow, so the height is 64 + 75 + 10 = 149.
    m_cellHight = m_CarTypeF.bottom() + 10;
}
