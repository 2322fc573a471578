#pragma once

#include "appraisal/MMEstimateIndexString.h"
#include "appraisal/MMEstimateSubmitModel.h"
#include "platform/TextFieldDelegate.h"
#include "platform/View.h"

#include <QString>

namespace platform {
class Label;
class TextField;
} // namespace platform

// The appraisal form's body: four rows on a grey ground and four lines of the marketplace's words
// under them. The view keeps the mileage field itself, writing every change into the request; a tap
// on another row only reports the row in the observed selectString, and the screen opens the chooser
// and writes the choice back. Tags by row n: 2000 + n the row, 3000 + n the text field, 4000 + n the
// value or unit label, 4300 + n the title.
class MCEstimateIndexView : public platform::View, public platform::TextFieldDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString selectString READ selectString WRITE setSelectString NOTIFY selectStringChanged)

public:
    enum Row { CarType, City, FirstRegistration, Mileage };

    explicit MCEstimateIndexView(QWidget* parent = nullptr);

    // Builds the rows and the lines; the height they need.
    double creatUI();
    // Every row back to its placeholder, and the request emptied with them, so nothing stays chosen
    // that the rows no longer show.
    void clearAllText();

    // A row was tapped.
    void event(int row);
    using platform::View::event;
    // The mileage field's text changed.
    void changetext();

    bool textFieldShouldBeginEditing(platform::TextField* textField) override;
    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

    // The mileage rule: a digit 1 to 9 first, at most four digits before one point and two after it.
    static bool isMileageText(const QString& text);
    // Row height: 55 on screens 667 or 736 points high, else 45.
    static double rowHeight();

    const MMEstimateIndexString& estimateIndexString() const { return m_estimateIndexString; }
    MMEstimateSubmitModel& estimateSubmitModel() { return m_estimateSubmitModel; }
    bool isHaveDian() const { return m_isHaveDian; }
    QString currentTextField() const { return m_currentTextField; }

    QWidget* rowView(int row) const;
    platform::Label* valueLabel(int row) const;
    platform::Label* titleLabel(int row) const;
    platform::TextField* textField(int row) const;
    // Shows a chosen value in black in a chooser row.
    void showValue(int row, const QString& value);

    QString selectString() const { return m_selectString; }
    // Notifies on every set.
    void setSelectString(const QString& value);

signals:
    void selectStringChanged(const QString& value);

private:
    MMEstimateIndexString m_estimateIndexString;
    bool m_isHaveDian = false;
    QString m_selectString;
    QString m_currentTextField;
    MMEstimateSubmitModel m_estimateSubmitModel;
};
