/*
 * Sets up the shared form with three rows and delayed taps, and can prefill its phone.
 */
#include "account/MCEditPasswordView.h"

#include "account/MMEditPasswordString.h"
#include "account/PhoneNumberInput.h"
#include "common/WNTips.h"
#include "platform/TextField.h"

MCEditPasswordView::MCEditPasswordView(const QRectF& frame, QWidget* parent)
    : MCCodeFormView(frame, MMEditPasswordString().placeHolder, MMEditPasswordString().remarks, 3, true, parent)
{
}

// Call after creatUI(): with an 11-character number the phone field is dereferenced, and before
// that it is null.
void MCEditPasswordView::setTelephoneString(const QString& telephone)
{
    if (telephone.size() != 11)
        return;
    m_telNumber = telephone;
    setIcon(PhoneRow, WNTips::isMobileNumber2(telephone));
    telephoneTextField()->setText(PhoneNumberInput::grouped(telephone));
}
