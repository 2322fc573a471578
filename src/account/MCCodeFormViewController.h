#pragma once

#include "common/MCNavBaseViewController.h"

#include <QList>
#include <QString>

#include <utility>

class CodeCountdown;
class MCCodeFormView;
class MCPinCodeViewModel;

// The screens that ask for an SMS code before they submit (registration, password reset): the
// code button's phone checks and request, the 60-second countdown after a code went out, and the
// dispatch of the form's taps. Subclasses build the form and handle the confirm button.
class MCCodeFormViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    void viewDidLoad() override;

    // The countdown on the code button: started when a code went out, ticking every second.
    void startSecondDown();
    void timeFireMethod();

    MCPinCodeViewModel* pinCodeViewModel() const { return m_pinCodeViewModel; }

protected:
    // codeType: the purpose sent with the code request.
    MCCodeFormViewController(const QString& codeType, QObject* parent);

    // Makes, builds and adds the form; the base then listens to its taps.
    virtual MCCodeFormView* creatForm() = 0;
    virtual void confirm() = 0;
    // A code request failed with the message.
    virtual void pinCodeFailed(const QString& message) = 0;

    // The first failing check's message is shown as a tip; true when all pass.
    static bool passes(const QList<std::pair<bool, QString>>& checks);

    MCCodeFormView* formView() const { return m_form; }

private:
    void pinCodeSignal();
    void buttonSignal(const QString& value);
    void pinCodeStateChanged(const QString& value);
    void requestCode();

    QString m_codeType;
    MCCodeFormView* m_form = nullptr;
    MCPinCodeViewModel* m_pinCodeViewModel = nullptr;
    CodeCountdown* m_countdown = nullptr;
};
