#pragma once

#include "community/MCHDModel.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>

// An event row's layout; its height follows the date's lines and the dealer line.
class MCHDModelFrame
{
public:
    const MCHDModel& model() const { return m_model; }
    void setModel(const MCHDModel& model);
    static QSizeF sizeWithString(const QString& text, const QFont& font, const QSizeF& maxSize);
    // "活动时间: " and the event's dates, without "2016年" and blanks.
    static QString timeText(const MCHDModel& model);

    QRectF leftImageF, titleF, timeF, yhmF, detailF, lineF, carF, rightDownF;
    double cellHight = 0;

private:
    MCHDModel m_model;
};
