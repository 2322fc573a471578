/*
 * Supplies registration's placeholders and remarks to the shared code form it derives from.
 */
#include "account/MCRegisterView.h"

#include "account/MMRegisterViewString.h"

MCRegisterView::MCRegisterView(const QRectF& frame, QWidget* parent)
    : MCCodeFormView(frame, MMRegisterViewString().placeHolder, MMRegisterViewString().remarks, 4, false, parent)
{
}
