#pragma once

#include "common/MCNavBaseViewController.h"

#include <QString>

#include <memory>

class MCPassWordVIew;
class TRQHttpApi;

// "忘记支付密码", step two: the new pay password twice, sent with the phone and the SMS code of
// step one (30718); on success back to the wallet home.
class MCFoePwdTwoViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCFoePwdTwoViewController(QObject* parent = nullptr);
    ~MCFoePwdTwoViewController() override;

    void setButtonString() override;
    void viewDidLoad() override;
    void changepwdWithPWD1(const QString& pwd1, const QString& pwd2);

    MCPassWordVIew* loginView() const { return m_loginView; }

    QString phoneNum;
    QString codeMA;

private:
    void loginButtonSignal(const QString& value);

    MCPassWordVIew* m_loginView = nullptr;
    std::unique_ptr<TRQHttpApi> httpApi;
};
