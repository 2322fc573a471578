#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/ProgressHUD.h"

#include <QString>

#include <memory>

class MCLoginModel;
class MCLoginView;
class MCLoginViewModel;

// The login screen ("登录"). As the root of the login navigation it logs in once by itself, on its
// first appearance, with the saved phone and password. In add-account mode (login on demand) it
// never does: its button reads "添加帐号", the reset link is hidden, and on success it closes itself
// (dismissed when presented with a popViewContorller marker, else popped) and reports "YES" in
// stateString; backing out of a presented one reports "NO".
class MCLoginViewController : public MCNavBaseViewController
{
    Q_OBJECT
    Q_PROPERTY(QString stateString READ stateString WRITE setStateString NOTIFY stateStringChanged)

public:
    static constexpr double kBusySeconds = 60;

    explicit MCLoginViewController(QObject* parent = nullptr);

    bool isAdd() const { return m_isAdd; }
    void setIsAdd(bool isAdd) { m_isAdd = isAdd; }
    // Non-empty: the screen was presented and dismisses itself.
    QString popViewContorller() const { return m_popViewContorller; }
    void setPopViewContorller(const QString& marker) { m_popViewContorller = marker; }

    QString stateString() const { return m_stateString; }
    void setStateString(const QString& stateString);

    // The record of this screen's login; null before it.
    std::shared_ptr<MCLoginModel> loginModel() const { return m_loginModel; }
    MCLoginView* loginView() const { return m_loginView; }
    MCLoginViewModel* loginViewModel() const { return m_viewModel; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void backNavButton(platform::Button* sender) override;
    void rightBarButton(platform::Button* sender) override;

    // The busy overlay lies on this screen's own view and lets touches through to the form; the
    // busy flag stays set until the login's outcome has been handled.
    void showHUDWithState(const QString& state,
                          platform::ProgressHUD::Mode modeType = platform::ProgressHUD::Mode::Indeterminate);

signals:
    void stateStringChanged(const QString& stateString);

private:
    void setNavBar();
    void creatUI();
    void loginVMListen();
    void loadUserName();
    void loginDirectly();
    void loginButtonTapped(const QString& value);
    void loginStateChanged(const QString& value);
    void login(const QString& phone, const QString& password);

    bool m_isAdd = false;
    QString m_popViewContorller;
    QString m_stateString;
    QString m_first;
    // The sign-in by itself waits for the keyring; it is off once the user has left this screen, so
    // a late answer never signs in over what the user did meanwhile (a registration, say).
    bool m_directLoginPending = false;
    std::shared_ptr<MCLoginModel> m_loginModel;
    MCLoginViewModel* m_viewModel = nullptr;
    MCLoginView* m_loginView = nullptr;
};
