#pragma once

#include "cardetail/MCSameCarResorceModel.h"

#include <QRectF>

// The layout of a similar-car row, computed from the screen width when the model is set: the frame
// of each of the row's views and the row's height.
class MCSameCarResorceFrame
{
public:
    MCSameCarResorceFrame() = default;

    const MCSameCarResorceModel& model() const { return m_model; }
    void setModel(const MCSameCarResorceModel& model);

    QRectF bussinessNameF() const { return m_bussinessNameF; }
    QRectF timeF() const { return m_timeF; }
    QRectF lineF() const { return m_lineF; }
    QRectF TitleF() const { return m_TitleF; }
    QRectF imageF() const { return m_imageF; }
    QRectF upPaiF() const { return m_upPaiF; }
    QRectF MileF() const { return m_MileF; }
    QRectF priceF() const { return m_priceF; }
    QRectF CarTypeF() const { return m_CarTypeF; }
    qreal cellHight() const { return m_cellHight; }

private:
    MCSameCarResorceModel m_model;
    QRectF m_bussinessNameF;
    QRectF m_timeF;
    QRectF m_lineF;
    QRectF m_TitleF;
    QRectF m_imageF;
    QRectF m_upPaiF;
    QRectF m_MileF;
    QRectF m_priceF;
    QRectF m_CarTypeF;
    qreal m_cellHight = 0;
};
