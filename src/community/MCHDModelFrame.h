#pragma once

#include "community/MCHDModel.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

// An event row's layout; its height follows the dealer line.
class MCHDModelFrame
{
public:
    const MCHDModel& model() const { return m_model; }
    void setModel(const MCHDModel& model);
    static QSizeF sizeWithString(const QString& text, const QFont& font, const QSizeF& maxSize);

    QRectF leftImageF, titleF, timeF, yhmF, detailF, lineF, carF, rightDownF;
    double cellHight = 0;

private:
    MCHDModel m_model;
};
