/*
 * A flag guards the send, and the button taken with it is remembered so that release can turn it
 * on again.
 */
#include "common/SendOnce.h"

#include <QAbstractButton>

bool SendOnce::take(QAbstractButton* button)
{
    if (m_taken)
        return false;
    m_taken = true;
    m_button = button;
    if (button)
        button->setEnabled(false);
    return true;
}

void SendOnce::release()
{
    if (!m_taken)
        return;
    m_taken = false;
    // Null when none was given or the button has been destroyed since.
    if (m_button)
        m_button->setEnabled(true);
    m_button = nullptr;
}
