#pragma once

#include "common/MCNavBaseViewController.h"

#include <QPointer>
#include <QString>

class MCEstimateIndexView;
class MCEstimateViewModel;
class MCSelectCarViewController;
class MCSelectProvinceViewController;

// The appraisal form ("车辆评估"): the car type through the car-type chain, the registration city
// through the province picker, the first registration on a date sheet that offers no day after today,
// and the mileage. "立即评估" checks the answers in order, refuses cars older than eight years or past
// 10万公里, submits the appraisal and opens its report; the form is then empty again. "记录" opens the
// user's appraisal list.
class MCEstimateIndexViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCEstimateIndexViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void setScrollViewAndButton() override;
    void rightBarButton(platform::Button* sender) override;

    // Serves a tapped chooser row.
    void selectSignal(int row);
    // The date sheet of the first registration.
    void changeDataFunc();
    // True when the request may be sent; else the tip names the first problem.
    bool checkParams();
    // The "立即评估" action.
    void submit();

    MCEstimateIndexView* estimateIndexView() const { return m_estimateIndexView; }
    // The date the next date sheet opens at: today at first, then the date chosen last.
    QString dateString() const { return m_dateString; }
    QString reportGUID() const { return m_reportGUID; }

private:
    void setUI();
    void setNavBar();
    void takeCarType();

    QPointer<MCSelectProvinceViewController> selectProvinceVC;
    QPointer<MCSelectCarViewController> selectCarVC;
    int labelTag = 0;
    QString m_dateString;
    QString selectCarID;
    QString m_reportGUID;
    MCEstimateIndexView* m_estimateIndexView = nullptr;
    MCEstimateViewModel* estimateViewModel = nullptr;
    // The car-type chain was opened from here and its choice not taken yet.
    bool m_awaitingCarType = false;
};
