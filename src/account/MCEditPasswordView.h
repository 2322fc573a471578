#pragma once

#include "account/MCCodeFormView.h"

// The password-reset form: phone with the code button, code and the new password.
class MCEditPasswordView : public MCCodeFormView
{
    Q_OBJECT

public:
    explicit MCEditPasswordView(const QRectF& frame, QWidget* parent = nullptr);

    // The new password, taken when its field ends editing.
    QString nPassword() const { return m_passwordString; }

    // An 11-character number is shown grouped 3, 4 and 4 and kept as telNumber; anything else
    // changes nothing.
    void setTelephoneString(const QString& telephone);
};
