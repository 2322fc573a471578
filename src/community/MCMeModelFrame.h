#pragma once

#include "community/MCMeModel.h"

#include <QRectF>

// The row layout of one message: the picture on the left, the title, the message and the time
// beside it, the picture again larger on the right.
class MCMeModelFrame
{
public:
    const MCMeModel& model() const { return m_model; }
    void setModel(const MCMeModel& model);

    QRectF imageViewF;
    QRectF nameF;
    QRectF pictureF;
    QRectF contentF;
    QRectF timeF;
    qreal cellHeigh = 0;

private:
    MCMeModel m_model;
};
