#include "pickers/MCIndexBarLabel.h"

#include "platform/LabelLayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

MCIndexBarLabel::MCIndexBarLabel(QWidget* parent)
    : platform::Label(parent)
{
    setNumberOfLines(0);
    setAlignment(Qt::AlignCenter);
    // It draws its own letters.
    removeEventFilter(platform::LabelLayout::shared());
}

void MCIndexBarLabel::setLetters(const QStringList& letters)
{
    m_letters = letters;
    setText(letters.join(QStringLiteral("\n\n")));
    update();
}

int MCIndexBarLabel::bandAt(qreal y) const
{
    if (m_letters.isEmpty() || height() <= 0)
        return -1;
    return int(y * qreal(m_letters.size()) / qreal(height()));
}

void MCIndexBarLabel::setAlpha(qreal alpha)
{
    m_alpha = qBound(0.0, alpha, 1.0);
    update();
}

void MCIndexBarLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_alpha >= 1) {
        paintBar(painter);
        return;
    }
    // The bar fades as one piece: letters over its background, then the whole at the bar's alpha.
    const qreal ratio = devicePixelRatioF();
    QPixmap layer(size() * ratio);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    QPainter layerPainter(&layer);
    paintBar(layerPainter);
    layerPainter.end();
    painter.setOpacity(m_alpha);
    painter.drawPixmap(0, 0, layer);
}

void MCIndexBarLabel::paintBar(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (backgroundColor().isValid() && backgroundColor().alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 5, 5);
        painter.fillPath(shape, backgroundColor());
    }
    if (m_letters.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(textColor());
    const qreal band = qreal(height()) / qreal(m_letters.size());
    // A band may be lower than the font's line: the letter itself still fits, so it is not clipped.
    for (int i = 0; i < m_letters.size(); ++i)
        painter.drawText(QRectF(0, i * band, width(), band), Qt::AlignCenter | Qt::TextDontClip, m_letters[i]);
}
