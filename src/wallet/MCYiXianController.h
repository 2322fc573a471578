#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TextFieldDelegate.h"
#include "wallet/DownSheetDelegate.h"
#include "wallet/DownSheetModel.h"

#include <QList>
#include <QPointer>

#include <memory>

class DownSheet;
class MCBankButton;
class TRQHttpApi;

namespace platform {
class Label;
class PayPasswordSheet;
class TextField;
} // namespace platform

// "提现": moves change to one of the user's cards. Loads the cards each time it is shown and offers
// them in the account sheet; the amount must be an amount no larger than the balance; the pay
// password is asked in the six-digit sheet, and only a withdrawal the server took closes the screen.
class MCYiXianController : public MCNavBaseViewController, public DownSheetDelegate, public platform::TextFieldDelegate
{
    Q_OBJECT
    // The balance the balance page hands over; none while it had not arrived.
    Q_PROPERTY(QString currentCrase READ currentCrase WRITE setCurrentCrase NOTIFY currentCraseChanged)

public:
    static constexpr int kCardPage = 10;

    explicit MCYiXianController(QObject* parent = nullptr);
    ~MCYiXianController() override;

    QString currentCrase() const { return m_currentCrase; }
    void setCurrentCrase(const QString& currentCrase);

    void setButtonString() override;
    void viewWillAppear(bool animated) override;

    void requsetCardInfo();
    void createUI();
    void clickMenu();
    void didSelectIndex(int index) override;
    void affiromTixian();

    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

    const QList<DownSheetModel>& menuList() const { return MenuList; }
    const DownSheetModel& chosenAccount() const { return modelZuihou; }
    MCBankButton* accountButton() const { return button; }
    platform::TextField* amountField() const { return textfieldCrase; }
    platform::Label* balanceLabel() const { return m_balanceLabel; }
    platform::Button* confirmButton() const { return m_confirmButton; }
    DownSheet* sheet() const { return m_sheet; }
    platform::PayPasswordSheet* passwordView() const { return m_passwordView; }

signals:
    void currentCraseChanged(const QString& currentCrase);

private:
    void withdraw(const QString& password, const QString& amount);

    QList<DownSheetModel> MenuList;
    DownSheetModel modelZuihou;
    std::unique_ptr<TRQHttpApi> httpApi;
    platform::View* m_content = nullptr;
    MCBankButton* button = nullptr;
    platform::TextField* textfieldCrase = nullptr;
    platform::Label* m_balanceLabel = nullptr;
    platform::Button* m_confirmButton = nullptr;
    QString m_currentCrase;
    QPointer<DownSheet> m_sheet;
    QPointer<platform::PayPasswordSheet> m_passwordView;
};
