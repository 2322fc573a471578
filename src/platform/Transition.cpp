/*
 * Slides a set of widgets to their targets together while the app ignores input. Moves are added
 * first, then start either jumps straight to finish or animates and gets there through the event
 * loop. finish gives input back, places the widgets, schedules the object's deletion and runs the
 * completion, so the object must live on the heap and serves once.
 */
#include "platform/Transition.h"

#include "platform/Animation.h"
#include "platform/Application.h"

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWidget>

#include <utility>

namespace platform {

Transition::Transition(QObject* parent)
    : QObject(parent)
{
}

// A transition whose owner went mid-slide gives the taps back too.
Transition::~Transition()
{
    releaseInput();
}

void Transition::addMove(QWidget* widget, QPoint from, QPoint to)
{
    m_moves.append({widget, from, to});
}

void Transition::start(bool animated, std::function<void()> completion)
{
    m_completion = std::move(completion);
    m_running = true;
    if (!animated || !Animation::enabled()) {
        // The completion then runs before start returns.
        finish();
        return;
    }
    Application::beginIgnoringInteractionEvents();
    m_holdsInput = true;
    m_group = new QParallelAnimationGroup(this);
    for (const Move& move : std::as_const(m_moves)) {
        if (!move.widget)
            continue;
        move.widget->move(move.from);
        auto* slide = new QPropertyAnimation(move.widget, "pos", m_group);
        slide->setDuration(Animation::durationMs());
        slide->setStartValue(move.from);
        slide->setEndValue(move.to);
        slide->setEasingCurve(QEasingCurve::OutCubic);
        m_group->addAnimation(slide);
    }
    // Queued, so a completion that deletes this object does not destroy the group while it is
    // still emitting.
    connect(m_group, &QAbstractAnimation::finished, this, &Transition::finish, Qt::QueuedConnection);
    m_group->start();
}

void Transition::finish()
{
    // A queued call may arrive after a direct one; the completion must run once.
    if (!m_running)
        return;
    m_running = false;
    releaseInput();
    if (m_group) {
        m_group->disconnect(this);
        m_group->stop();
    }
    for (const Move& move : std::as_const(m_moves)) {
        if (move.widget)
            move.widget->move(move.to);
    }
    // The completion may delete this transition's owner (and so this object): take it first.
    auto completion = std::move(m_completion);
    m_completion = nullptr;
    deleteLater();
    if (completion)
        completion();
}

void Transition::releaseInput()
{
    // Clearing the flag first keeps begin and end paired, whether finish or the destructor gets
    // here first.
    if (std::exchange(m_holdsInput, false))
        Application::endIgnoringInteractionEvents();
}

bool Transition::isRunning() const
{
    return m_running;
}

} // namespace platform
