#pragma once

#include "account/MCCodeFormView.h"

// The registration form: phone with the code button, code, password and an optional referrer.
class MCRegisterView : public MCCodeFormView
{
    Q_OBJECT

public:
    explicit MCRegisterView(const QRectF& frame, QWidget* parent = nullptr);

    platform::TextField* refereesTextField() const { return field(RefereesRow); }
    platform::ImageView* imageViewReferees() const { return icon(RefereesRow); }
    // Referrer digits without blanks, taken when its field ends editing.
    QString refereesString() const { return m_refereesString; }
};
