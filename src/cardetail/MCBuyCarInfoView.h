#pragma once

#include "cardetail/MMBuyCarInfoModel.h"
#include "cardetail/MMBuyCarMessageString.h"
#include "platform/TextFieldDelegate.h"
#include "platform/View.h"

#include <QString>

namespace platform {
class Label;
class TextField;
} // namespace platform

// The buy form's body: four rows (车型名称, 购车城市, 购车时间 choosers, 预算价格 typed in 万) and the notice
// lines under them. A tap on a chooser row only reports the row in the observed selectString; the
// screen opens the chooser and writes the choice back. Subviews carry tags by row i: 2000 + i the row,
// 4300 + i its title, 4000 + i the value (or unit) label, 3003 the budget field.
class MCBuyCarInfoView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString selectString READ selectString WRITE setSelectString NOTIFY selectStringChanged)

public:
    enum Row { CarType, City, BuyTime, Budget };

    explicit MCBuyCarInfoView(QWidget* parent = nullptr);

    // Builds the rows and notices; the height they take.
    double creatUI();

    MMBuyCarInfoModel& buyCarInfoModel() { return m_buyCarInfoModel; }
    const MMBuyCarMessageString& buyCarMessageString() const { return m_buyCarMessageString; }
    QString currentTextField() const { return m_currentTextField; }

    QString selectString() const { return m_selectString; }
    // Notifies on every set.
    void setSelectString(const QString& value);

    // 55 on screens 667 or 736 points high, else 45.
    static double rowHeight();
    // The bottom of the row stack.
    static double rowsHeight();

    QWidget* rowView(int row) const;
    platform::Label* valueLabel(int row) const;
    platform::Label* titleLabel(int row) const;
    platform::TextField* budgetField() const;
    // Shows a chosen value in black in a chooser row.
    void showValue(int row, const QString& value);

    // A row was tapped.
    void event(int row);
    using platform::View::event;

    bool textFieldShouldBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

    // The budget rule, on the whole text: up to four whole digits without a leading zero (a lone 0
    // before the point is fine), at most one point and two decimals.
    static bool isBudgetText(const QString& text);

signals:
    void selectStringChanged(const QString& value);

private:
    MMBuyCarInfoModel m_buyCarInfoModel;
    MMBuyCarMessageString m_buyCarMessageString;
    QString m_selectString;
    QString m_currentTextField;
};
