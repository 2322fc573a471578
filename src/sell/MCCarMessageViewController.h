#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/PickerSheet.h"
#include "sell/MMSaleCarPrefillModel.h"
#include "sell/MMSaleCarSelect.h"

#include <QPointer>
#include <QString>

#include <optional>

class MCCarUploadPhotoViewController;
class MCSaleCarInfoView;
class MCSaleCarViewModel;
class MCSelectCarViewController;
class MCSelectProvinceViewController;

// The vehicle form ("车辆信息"): the form view with a chooser behind each chooser row (the car-type
// chain, the province/city picker, a date sheet for the four dates, a picker sheet for the emission
// standard and the colour), the checks in the form's order, and "立即卖车", which submits the car and
// opens the photo screen for the new order. Opened empty by the sell start, or prefilled from an
// appraisal report (car, its model GUID, city, first registration and mileage).
class MCCarMessageViewController : public MCNavBaseViewController
{
    Q_OBJECT

public:
    explicit MCCarMessageViewController(QObject* parent = nullptr);

    // Before the screen loads.
    void setReportModel(const MMSaleCarPrefillModel& report) { m_reportModel = report; }
    QString orderGUID() const { return m_orderGUID; }
    void setOrderGUID(const QString& guid) { m_orderGUID = guid; }
    MCSaleCarInfoView* saleCarInfoView() const { return m_saleCarInfoView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void setScrollViewAndButton() override;
    // Asks before the entered values are given up.
    void backNavButton(platform::Button* sender) override;

    void creatUI();
    // Serves a tapped chooser row.
    void selectSignal(int row);
    // True when every required value is there; else the tip names the first one missing.
    bool checkParams();
    // The date sheet for the row in labelTag.
    void changeDataFunc();
    // The "立即卖车" action.
    void submit();

    // The date the next date sheet opens at: today at first, then the date chosen last.
    QString dateString() const { return m_dateString; }
    platform::PickerSheet* pickerSheet() const { return m_pickerSheet; }

private:
    void takeCarType();
    void showPicker(const QStringList& options, int row);

    MCSaleCarInfoView* m_saleCarInfoView = nullptr;
    std::optional<MMSaleCarPrefillModel> m_reportModel;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    QString m_orderGUID;
    MMSaleCarSelect saleCarSelect;
    QPointer<MCSelectProvinceViewController> selectProvinceVC;
    QPointer<MCCarUploadPhotoViewController> carUploadPhotoViewContorller;
    QPointer<platform::PickerSheet> m_pickerSheet;
    // The car-type chain was opened from here and its choice not taken yet.
    bool m_awaitingCarType = false;
    int labelTag = 0;
    QString selectedString;
    QString m_dateString;
};
