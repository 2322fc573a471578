#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// A plain view: a clear widget that can fill itself with a colour and draw rounded corners and a
// border, as a layer would. Children are not clipped to the corners.
class View : public QWidget
{
    Q_OBJECT

public:
    explicit View(QWidget* parent = nullptr);

    // An invalid colour is clear.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    qreal borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setBorder(qreal width, const QColor& color);

    // Fills any widget with a colour through its palette; a clear colour leaves it unfilled.
    static void fillBackground(QWidget* widget, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    QColor m_borderColor;
    qreal m_cornerRadius = 0;
    qreal m_borderWidth = 0;
};

} // namespace platform
