#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/PasscodeField.h"

#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class TRQHttpApi;

// Changes the pay password in three steps of six digits: the old one, the new one, the new one
// again; then 30716. A step counts only the digits its boxes hold when "下一步" is tapped. The
// digits live in this screen's memory only.
class MCChangePayPAssWController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    enum class Step { Old, New, Again };

    explicit MCChangePayPAssWController(QObject* parent = nullptr);
    ~MCChangePayPAssWController() override;

    void setButtonString() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void next();

    Step step() const { return m_step; }
    QLabel* prompt() const { return introLbl; }
    platform::PasscodeField* entry() const { return topTX; }
    platform::Button* nextButton() const { return btn; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goTo(Step step);
    void send();
    static void wipe(QString& secret);

    QLabel* introLbl = nullptr;
    QPointer<platform::PasscodeField> topTX;
    platform::Button* btn = nullptr;
    Step m_step = Step::Old;
    QString fanalStr;
    QString newPWDStr;
    QString newArginStr;
    std::unique_ptr<TRQHttpApi> httpApi;
};
