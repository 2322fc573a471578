#pragma once

#include "common/TapAfterKeyboard.h"
#include "platform/TextFieldDelegate.h"
#include "platform/View.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {
class Button;
class ImageView;
class Label;
class TextField;
} // namespace platform

// The form of the screens that need an SMS code: rows for the phone (with the code button), the
// code, the password (with the eye button) and, on the registration form, a referrer. Fields are
// tagged 3000 + row, remarks 4000 + row, icons 5000 + row; the code, eye and confirm buttons 1000,
// 1001 and 1002. A tap is published as buttonString = tag − 1000.
class MCCodeFormView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString buttonString READ buttonString WRITE setButtonString NOTIFY buttonStringChanged)

public:
    enum Row { PhoneRow, CodeRow, PasswordRow, RefereesRow };
    static constexpr int kPinCodeTag = 1000;
    static constexpr int kSeePasswordTag = 1001;
    static constexpr int kConfirmTag = 1002;
    static constexpr int kFieldTag = 3000;
    static constexpr int kRemarkTag = 4000;
    static constexpr int kIconTag = 5000;

    void creatUI();

    platform::TextField* telephoneTextField() const { return field(PhoneRow); }
    platform::TextField* pinCodeTextField() const { return field(CodeRow); }
    platform::TextField* passwordTextField() const { return field(PasswordRow); }
    platform::ImageView* imageViewAccount() const { return icon(PhoneRow); }
    platform::ImageView* imageViewPinCode() const { return icon(CodeRow); }
    platform::ImageView* imageViewPassword() const { return icon(PasswordRow); }
    platform::Button* pinCodeButton() const { return m_pinCodeButton; }
    platform::Button* seePasswordButton() const { return m_seePasswordButton; }
    platform::Button* confirmButton() const { return m_confirmButton; }

    // Phone digits without blanks, taken when the phone field ends editing.
    QString telNumber() const { return m_telNumber; }
    void setTelNumber(const QString& telNumber) { m_telNumber = telNumber; }
    QString pinCodeString() const { return m_pinCodeString; }
    QString passwordString() const { return m_passwordString; }

    QString buttonString() const { return m_buttonString; }
    void setButtonString(const QString& buttonString);

    // The tap of the three buttons.
    void registerButtonAction(platform::Button* sender);

    // TextFieldDelegate
    void textFieldDidBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

signals:
    void buttonStringChanged(const QString& buttonString);

protected:
    // rows: 4 with the referrer row, else 3. publishLater: each tap ends editing and is published
    // 0.5 s later; otherwise only the confirm button ends editing and a tap waits only while a
    // field is still being edited.
    MCCodeFormView(const QRectF& frame, const QStringList& placeHolders, const QStringList& remarks, int rows,
                   bool publishLater, QWidget* parent);

    platform::TextField* field(int row) const { return m_fields.value(row); }
    platform::ImageView* icon(int row) const { return m_icons.value(row); }
    void setIcon(int row, bool highlighted);

    QString m_telNumber;
    QString m_pinCodeString;
    QString m_passwordString;
    QString m_refereesString;

private:
    QStringList m_placeHolders;
    QStringList m_remarks;
    int m_rows;
    bool m_publishLater;
    QList<platform::TextField*> m_fields;
    QList<platform::ImageView*> m_icons;
    QList<platform::Label*> m_remarkLabels;
    platform::Button* m_pinCodeButton = nullptr;
    platform::Button* m_seePasswordButton = nullptr;
    platform::Button* m_confirmButton = nullptr;
    QString m_buttonString;
    bool m_editing = false;
    TapAfterKeyboard m_tapAfterKeyboard{this, [this](const QString& value) { setButtonString(value); }};
};
