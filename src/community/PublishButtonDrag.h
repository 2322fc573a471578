#pragma once

#include <QObject>
#include <QPoint>

class QTimer;

namespace platform {
class Button;
}

// Lets the "发表" button be moved aside: a press held 0.3 s picks it up, it follows the finger, and the
// release puts it down without a tap. Lives on the button it moves.
class PublishButtonDrag : public QObject
{
    Q_OBJECT

public:
    explicit PublishButtonDrag(platform::Button* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickUp();
    void follow(const QPoint& globalPos);
    void putDown();

    platform::Button* m_button;
    QTimer* m_longPress;
    bool m_dragging = false;
    QPoint m_startPoint;
    QPoint m_originPoint;
};
