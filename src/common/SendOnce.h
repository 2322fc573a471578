#pragma once

#include <QPointer>

class QAbstractButton;

// One tap, one send. A sending action takes it before it sends; while it is taken, further taps are
// ignored and the sending button stays off, so that a double click cannot send twice (a quick reply
// clears the busy flag before the second click arrives). It is given back when a failure shows or the
// screen leaves; MCNavBaseViewController does both for its screens.
class SendOnce
{
public:
    // False while taken; otherwise takes it and turns the button, when one is given, off.
    bool take(QAbstractButton* button = nullptr);
    // Taps count again, and the button is on again.
    void release();
    bool isTaken() const { return m_taken; }

private:
    bool m_taken = false;
    QPointer<QAbstractButton> m_button;
};
