/*
 * Keeps an on/off state and a separate knob position between 0 and 1, which the painting follows.
 * A tap and setOn both change the state first and then call moveKnob, which either slides the
 * position or sets it at once. Just the tap emits valueChanged.
 */
#include "platform/Switch.h"

#include "platform/Animation.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace platform {

namespace {

const QColor kOffTrack(229, 229, 234);
const QColor kKnobShadow(0, 0, 0, 40);
constexpr int kSlideMs = 200;

} // namespace

Switch::Switch(QWidget* parent)
    : QAbstractButton(parent)
    , m_slide(new QVariantAnimation(this))
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
    m_slide->setDuration(kSlideMs);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
}

void Switch::setOn(bool on, bool animated)
{
    // An unchanged state returns early, so a slide already under way to that state runs on even
    // when no animation is asked for.
    if (on == m_on)
        return;
    m_on = on;
    setChecked(on);
    moveKnob(animated);
}

void Switch::setOnTintColor(const QColor& color)
{
    m_onTint = color;
    update();
}

QSize Switch::sizeHint() const
{
    return QSize(51, 31);
}

// Overrides the button's own toggling, which a click triggers, so m_on and the checked state
// change together.
void Switch::nextCheckState()
{
    // A tap: turn over, then tell.
    m_on = !m_on;
    setChecked(m_on);
    moveKnob(true);
    emit valueChanged(m_on);
}

void Switch::moveKnob(bool animated)
{
    const qreal target = m_on ? 1 : 0;
    // Stopped first, or a running slide would overwrite a position set directly. A new slide
    // starts from the current position, so turning back midway does not jump.
    m_slide->stop();
    if (animated && Animation::enabled()) {
        m_slide->setStartValue(m_position);
        m_slide->setEndValue(target);
        m_slide->start();
    } else {
        m_position = target;
        update();
    }
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;

    QColor fill = kOffTrack;
    // Blends each colour part by the position: with the default tint, red is halfway between 229
    // and 76 at 0.5.
    fill = QColor::fromRgbF(fill.redF() + (m_onTint.redF() - fill.redF()) * m_position,
                            fill.greenF() + (m_onTint.greenF() - fill.greenF()) * m_position,
                            fill.blueF() + (m_onTint.blueF() - fill.blueF()) * m_position);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    const qreal knob = track.height() - 4;
    // At 51 × 31 the track is 50 × 30 and the knob 26, so x runs from 2.5 when off to 22.5 when
    // on.
    const qreal x = track.left() + 2 + (track.width() - knob - 4) * m_position;
    const QRectF knobRect(x, track.top() + 2, knob, knob);
    painter.setBrush(kKnobShadow);
    painter.drawEllipse(knobRect.translated(0, 1));
    painter.setBrush(isEnabled() ? QColor(Qt::white) : QColor(245, 245, 245));
    painter.drawEllipse(knobRect);
}

} // namespace platform
