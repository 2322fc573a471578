/*
 * Shows one line of red text and slides it to and fro when it is too long. createUI makes the
 * label and hands over to startAnimationIfNeeded, which measures the text and replaces any running
 * slide; it is called again after the text or font changes.
 */
#include "common/MCViewScroll.h"

#include "platform/Label.h"
#include "platform/Screen.h"

#include <QFontMetricsF>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <cmath>
#include <utility>

namespace {

constexpr int kSlideMs = 3000;

} // namespace

MCViewScroll::MCViewScroll(QWidget* parent)
    : platform::View(parent)
{
}

void MCViewScroll::createUI(const QString& text)
{
    auto* label = new platform::Label(text, this);
    label->setTextColor(Qt::red);
    label->setGeometry(0, 0, width(), label->sizeHint().height());
    label->show();
    m_label = label;
    startAnimationIfNeeded();
}

bool MCViewScroll::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void MCViewScroll::startAnimationIfNeeded()
{
    if (m_animation) {
        // The old slide is stopped at once because deleteLater only frees it when control returns
        // to the event loop; until then it would go on moving the label.
        m_animation->stop();
        m_animation->deleteLater();
    }
    if (!m_label)
        return;
    // Rounded up so that a fractional width doesn't cut the last character.
    const int textWidth = int(std::ceil(QFontMetricsF(m_label->font()).horizontalAdvance(m_label->text())));
    // A stopped slide may leave the label part-way, and the new start is read from its position,
    // so it goes back to 0 first.
    m_label->move(0, m_label->y());
    m_label->resize(textWidth, m_label->height());
    // On a 375-point screen the limit is 275: a text 400 wide overflows by 125 and slides from x =
    // 0 to -125.
    const int overflow = textWidth - int(platform::Screen::main().width() - 100);
    if (overflow <= 0)
        return;

    const QPoint start = m_label->pos();
    const QPoint end = start - QPoint(overflow, 0);
    // Owned by the label, so the slide is deleted with it and m_animation turns null.
    auto* slide = new QSequentialAnimationGroup(m_label);
    for (const auto& [from, to] : {std::pair(start, end), std::pair(end, start)}) {
        auto* step = new QPropertyAnimation(m_label, "pos", slide);
        step->setStartValue(from);
        step->setEndValue(to);
        step->setDuration(kSlideMs);
        step->setEasingCurve(QEasingCurve::Linear);
        slide->addAnimation(step);
    }
    slide->setLoopCount(-1);
    slide->start();
    m_animation = slide;
}
