#include "wallet/InputTip.h"

#include "common/WNTips.h"
#include "platform/AlertView.h"

#include <QScopedValueRollback>

// An alert lives from its showing until it is dismissed. Showing it takes the focus from the
// field, which may ask about the same keystroke again before the alert is known here.
void InputTip::show(const QString& message)
{
    if (m_opening || (m_alert && m_alert->message() == message))
        return;
    const QScopedValueRollback<bool> opening(m_opening, true);
    m_alert = WNTips::showSubmitTipView(message);
}

bool InputTip::isShowing() const
{
    return m_opening || !m_alert.isNull();
}
