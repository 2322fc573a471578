#pragma once

#include "common/TapAfterKeyboard.h"
#include "platform/TextFieldDelegate.h"
#include "platform/View.h"
#include "wallet/InputTip.h"

#include <QString>

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
} // namespace platform

// The first form of the forgotten pay password: the phone (grouped 3-4-4) and the SMS code with
// its "验证码" button, and "下一步". A tap is published as buttonString: "0" the code button, "2"
// the next button, half a second after editing ended; a second tap of a button before its first is
// published (a double click) is the same tap.
class MCChangePWDView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString buttonString READ buttonString WRITE setButtonString NOTIFY buttonStringChanged)

public:
    static constexpr int kCodeLength = 4;

    explicit MCChangePWDView(const QRectF& frame, QWidget* parent = nullptr);

    void creatUI();
    // An 11-character number shows grouped and is kept; anything else changes nothing.
    void setTelephoneString(const QString& telephone);

    QString buttonString() const { return m_buttonString; }
    void setButtonString(const QString& buttonString);
    QString telNumber() const { return m_telNumber; }
    QString pinCodeString() const { return m_pinCodeString; }

    platform::TextField* telephoneTextField() const { return m_telephoneTextField; }
    platform::TextField* pinCodeTextField() const { return m_pinCodeTextField; }
    platform::Button* pinCodeButton() const { return m_pinCodeButton; }
    platform::Button* confirmButton() const { return m_confirmButton; }

    void textFieldDidBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

signals:
    void buttonStringChanged(const QString& buttonString);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_buttonString;
    TapAfterKeyboard m_tapAfterKeyboard{this, [this](const QString& value) { setButtonString(value); }};
    QString m_telNumber;
    QString m_pinCodeString;
    platform::TextField* m_telephoneTextField = nullptr;
    platform::TextField* m_pinCodeTextField = nullptr;
    platform::Button* m_pinCodeButton = nullptr;
    platform::Button* m_confirmButton = nullptr;
    platform::ImageView* imageViewAccount = nullptr;
    platform::ImageView* imageViewPinCode = nullptr;
    platform::Label* m_remark = nullptr;
    InputTip m_tip;
};
