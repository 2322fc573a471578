#pragma once

#include "buy/MMBuyCarTimeSelect.h"
#include "common/MCNavBaseViewController.h"
#include "platform/AlertView.h"

#include <QPointer>
#include <QString>

class MCBuyCarInfoView;
class MCBuyCarViewModel;

// The buy request form ("我要买车"): the car type through the car-type chain, the city through the
// province/city picker, the buy time from a choice list and the budget typed in 万. "确认提交" checks the
// four values in row order and submits the request; on success a tip says so and its button closes
// the form. The bar's right button "逛车市" leaves for the market tab.
class MCBuyCarInfoViewController : public MCNavBaseViewController, public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    // From the tap on "确认提交" to the checks, so that the tap's end of editing has landed.
    static constexpr double kCheckDelaySeconds = 0.5;

    explicit MCBuyCarInfoViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void setScrollViewAndButton() override;
    void rightBarButton(platform::Button* sender) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    void setNavBar();
    void setUI();
    // Serves a tapped chooser row.
    void selectSignal(int row);
    // True when every value is there; else the tip names the first one missing.
    bool checkParams();

    MCBuyCarInfoView* buyCarInfoView() const { return m_buyCarInfoView; }

private:
    void confirm();
    void submit();
    void takeCarType();

    MCBuyCarInfoView* m_buyCarInfoView = nullptr;
    MMBuyCarTimeSelect buyCarTimeSelect;
    // Once a brand picker was pushed from here, the car-type row has been used.
    bool m_carTypeUsed = false;
    int labelTag = 0;
    QString selectCarID;
    MCBuyCarViewModel* buyCarViewModel = nullptr;
    QPointer<platform::AlertView> m_doneAlert;
};
