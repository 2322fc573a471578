#pragma once

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace platform {

// The phone's on/off switch: a 51 × 31 rounded track with a round white knob that slides to the
// right when on. A tap turns it over and emits valueChanged; setOn by code emits nothing.
class Switch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);

    // The track's colour while on (default (76, 217, 100)).
    QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor& color);

    QSize sizeHint() const override;

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    void moveKnob(bool animated);

    bool m_on = false;
    QColor m_onTint = QColor(76, 217, 100);
    // 0 off, 1 on; between while the knob slides.
    qreal m_position = 0;
    QVariantAnimation* m_slide = nullptr;
};

} // namespace platform
