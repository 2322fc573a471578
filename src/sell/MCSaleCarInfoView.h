#pragma once

#include "common/FormRowsView.h"
#include "sell/MMSaleCarBaseInfoString.h"
#include "sell/MMSaleCarInfoModel.h"
#include "sell/MMSaleCarPrefillModel.h"

#include <QString>

#include <optional>

namespace platform {
class Switch;
} // namespace platform

// The sell form's body: three sections of rows (车辆信息, 保险/年检信息, 使用信息) on a grey ground. Rows
// are numbered as built: 0 车型名称 … 6 车辆颜色, 7 交强险至 … 9 年检至, 10 是否有违章 … 14 是否正规保养. The
// view keeps the typed rows (3 mileage, 4 transfer count) and the five switches itself; a tap on any
// other row up to 9 only reports the row in the observed selectString, and the screen opens the chooser
// and writes the choice back. Beside the shared row tags, only first-section titles are tagged, a
// switch row's yes/no label carries the value tag and 5100 + n a switch.
class MCSaleCarInfoView : public FormRowsView
{
    Q_OBJECT

public:
    enum Row {
        CarType,
        City,
        FirstRegistration,
        Mileage,
        Transfer,
        Emission,
        Colour,
        CompulsoryInsurance,
        CommercialInsurance,
        Inspection,
        FirstSwitch = 10
    };

    explicit MCSaleCarInfoView(QWidget* parent = nullptr);

    // Builds the rows (prefilled from an appraisal report when given), writes the switches' defaults
    // into the record and returns the height the rows need.
    double creatUI(const std::optional<MMSaleCarPrefillModel>& report);

    MMSaleCarInfoModel& saleCarInfoModel() { return m_saleCarInfoModel; }
    const MMSaleCarBaseInfoString& saleCarBaseInfo() const { return m_saleCarBaseInfo; }

    platform::Switch* switchAt(int row) const;

    // Copies what the mileage and transfer fields show into the record, ended editing or not.
    void takeTypedValues();

    // A row was tapped.
    void event(int row) override;
    using FormRowsView::event;
    void switchAction(platform::Switch* sender);

    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

    // The mileage rule: at most four digits before one point and two after it, not starting with "00"
    // or a point.
    static bool isMileageText(const QString& text);

private:
    double section(double y, const QString& title, int firstRow, const QStringList& titles, const QStringList& images,
                   const QStringList& placeholders, const QStringList& next, const QStringList& values);

    MMSaleCarInfoModel m_saleCarInfoModel;
    MMSaleCarBaseInfoString m_saleCarBaseInfo;
};
