/*
 * Holds a complaint together with the geometry derived from it, so that a table can ask for the
 * height before it builds the cell.
 */
#pragma once

#include "community/MCTCModel.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

// A complaint row's layout; its height follows the text and the pictures.
class MCTCModelFrame
{
public:
    const MCTCModel& model() const { return m_model; }
    // Changes made through this reference leave the rectangles and cellHight as they were; only
    // setModel computes them.
    MCTCModel& model() { return m_model; }
    void setModel(const MCTCModel& model);
    static QSizeF sizeWithText(const QString& text, const QFont& font, const QSizeF& maxSize);
    static int pictureSide(qreal width);
    QStringList pictures() const;

    QRectF nameF, timeF, zanBtnF, numF, lineF, contentF;
    qreal textBottom = 0;
    // Already includes the space below the text or the pictures.
    double cellHight = 0;

private:
    MCTCModel m_model;
};
