#pragma once

#include "platform/TextFieldDelegate.h"
#include "platform/View.h"
#include "sell/MMSaleCarBaseInfoString.h"
#include "sell/MMSaleCarInfoModel.h"
#include "sell/MMSaleCarPrefillModel.h"

#include <QString>

#include <optional>

namespace platform {
class Label;
class Switch;
class TextField;
} // namespace platform

// The sell form's body: three sections of rows (车辆信息, 保险/年检信息, 使用信息) on a grey ground. Rows
// are numbered as built: 0 车型名称 … 6 车辆颜色, 7 交强险至 … 9 年检至, 10 是否有违章 … 14 是否正规保养. The
// view keeps the typed rows (3 mileage, 4 transfer count) and the five switches itself; a tap on any
// other row up to 9 only reports the row in the observed selectString, and the screen opens the chooser
// and writes the choice back. Subviews carry tags by row n: 2000 + n the row, 3000 + n a text field,
// 4000 + n a value, unit or yes/no label, 4300 + n a first-section title, 5100 + n a switch.
class MCSaleCarInfoView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString selectString READ selectString WRITE setSelectString NOTIFY selectStringChanged)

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
    QString currentTextField() const { return m_currentTextField; }

    QString selectString() const { return m_selectString; }
    // Notifies on every set.
    void setSelectString(const QString& value);

    // Row height: 55 on screens 667 or 736 points high, else 45.
    static double rowHeight();

    QWidget* rowView(int row) const;
    platform::Label* valueLabel(int row) const;
    platform::Label* titleLabel(int row) const;
    platform::TextField* textField(int row) const;
    platform::Switch* switchAt(int row) const;
    // Shows a chosen value in black in a chooser row.
    void showValue(int row, const QString& value);

    // Copies what the mileage and transfer fields show into the record, ended editing or not.
    void takeTypedValues();

    // A row was tapped.
    void event(int row);
    using platform::View::event;
    void switchAction(platform::Switch* sender);

    bool textFieldShouldBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

    // The mileage rule: at most four digits before one point and two after it, not starting with "00"
    // or a point.
    static bool isMileageText(const QString& text);

signals:
    void selectStringChanged(const QString& value);

private:
    double section(double y, const QString& title, int firstRow, const QStringList& titles, const QStringList& images,
                   const QStringList& placeholders, const QStringList& next, const QStringList& values);

    MMSaleCarInfoModel m_saleCarInfoModel;
    MMSaleCarBaseInfoString m_saleCarBaseInfo;
    QString m_selectString;
    QString m_currentTextField;
};
