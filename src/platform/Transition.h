#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QParallelAnimationGroup;
class QWidget;

namespace platform {

// Slides widgets from one position to another, then runs a completion once. Without animation
// (or with animations switched off) everything happens inside start(). While the widgets slide, the
// app takes no taps, as a phone takes none while a screen moves.
class Transition : public QObject
{
    Q_OBJECT

public:
    explicit Transition(QObject* parent = nullptr);
    ~Transition() override;

    void addMove(QWidget* widget, QPoint from, QPoint to);
    void start(bool animated, std::function<void()> completion);
    // Jumps to the end and runs the completion now, if it has not run yet.
    void finish();
    bool isRunning() const;

private:
    void releaseInput();

    struct Move
    {
        QPointer<QWidget> widget;
        QPoint from;
        QPoint to;
    };

    QList<Move> m_moves;
    std::function<void()> m_completion;
    QPointer<QParallelAnimationGroup> m_group;
    bool m_running = false;
    bool m_holdsInput = false;
};

} // namespace platform
