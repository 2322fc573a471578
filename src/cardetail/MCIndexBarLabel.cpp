/*
 * Draws a column of letters in equal bands and turns a height back into a band number, both from
 * the band height given to setLetters.
 */
#include "cardetail/MCIndexBarLabel.h"

#include <QPainter>
#include <QPainterPath>

MCIndexBarLabel::MCIndexBarLabel(QWidget* parent)
    : platform::Label(parent)
{
    setNumberOfLines(0);
    setAlignment(Qt::AlignCenter);
}

void MCIndexBarLabel::setLetters(const QStringList& letters, qreal bandHeight)
{
    m_letters = letters;
    // A height of zero or less becomes 1, so bandAt never divides by zero.
    m_bandHeight = bandHeight > 0 ? bandHeight : 1;
    setText(letters.join(QStringLiteral("\n\n")));
    update();
}

int MCIndexBarLabel::bandAt(qreal y) const
{
    return int(y / m_bandHeight);
}

// Paints the letters from m_letters, not from the label's text, and does not call the base
// painting.
void MCIndexBarLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (backgroundColor().isValid() && backgroundColor().alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(shape, backgroundColor());
    }
    painter.setFont(font());
    painter.setPen(textColor());
    for (int i = 0; i < m_letters.size(); ++i)
        painter.drawText(QRectF(0, i * m_bandHeight, width(), m_bandHeight), Qt::AlignCenter, m_letters[i]);
}
