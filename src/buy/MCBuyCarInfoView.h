#pragma once

#include "buy/MMBuyCarInfoModel.h"
#include "buy/MMBuyCarMessageString.h"
#include "common/FormRowsView.h"

#include <QString>

// The buy form's body: four rows (车型名称, 购车城市, 购车时间 choosers, 预算价格 typed in 万) and the notice
// lines under them. A tap on a chooser row only reports the row in the observed selectString; the
// screen opens the chooser and writes the choice back.
class MCBuyCarInfoView : public FormRowsView
{
    Q_OBJECT

public:
    enum Row { CarType, City, BuyTime, Budget };

    explicit MCBuyCarInfoView(QWidget* parent = nullptr);

    // Builds the rows and notices; the height they take.
    double creatUI();

    MMBuyCarInfoModel& buyCarInfoModel() { return m_buyCarInfoModel; }
    const MMBuyCarMessageString& buyCarMessageString() const { return m_buyCarMessageString; }

    // The bottom of the row stack.
    static double rowsHeight();

    platform::TextField* budgetField() const;

    // A row was tapped.
    void event(int row) override;
    using FormRowsView::event;

    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

private:
    MMBuyCarInfoModel m_buyCarInfoModel;
    MMBuyCarMessageString m_buyCarMessageString;
};
