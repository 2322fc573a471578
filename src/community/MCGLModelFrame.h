/*
 * Pairs a guide with the rectangles its cell draws into, all set together by setModel.
 */
#pragma once

#include "community/MCGLModel.h"

#include <QRectF>

// A guide row's layout: fixed, 176 high.
class MCGLModelFrame
{
public:
    const MCGLModel& model() const { return m_model; }
    void setModel(const MCGLModel& model);

    QRectF timeF, btnF, assF, lineF, imagVF, TitleF, contentF;
    // Stays 0 until setModel has run.
    double cellHight = 0;

private:
    MCGLModel m_model;
};
