#pragma once

#include "appraisal/MMEstimateIndexString.h"
#include "appraisal/MMEstimateSubmitModel.h"
#include "common/FormRowsView.h"

#include <QString>

// The appraisal form's body: four rows on a grey ground and four lines of the marketplace's words
// under them. The view keeps the mileage field itself, writing every change into the request; a tap
// on another row only reports the row in the observed selectString, and the screen opens the chooser
// and writes the choice back.
class MCEstimateIndexView : public FormRowsView
{
    Q_OBJECT

public:
    enum Row { CarType, City, FirstRegistration, Mileage };

    explicit MCEstimateIndexView(QWidget* parent = nullptr);

    // Builds the rows and the lines; the height they need.
    double creatUI();
    // Every row back to its placeholder, and the request emptied with them, so nothing stays chosen
    // that the rows no longer show.
    void clearAllText();

    // A row was tapped.
    void event(int row) override;
    using FormRowsView::event;
    // The mileage field's text changed.
    void changetext();

    void textFieldDidEndEditing(platform::TextField* textField) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

    // The mileage rule: a digit 1 to 9 first, at most four digits before one point and two after it.
    static bool isMileageText(const QString& text);

    const MMEstimateIndexString& estimateIndexString() const { return m_estimateIndexString; }
    MMEstimateSubmitModel& estimateSubmitModel() { return m_estimateSubmitModel; }
    bool isHaveDian() const { return m_isHaveDian; }

private:
    MMEstimateIndexString m_estimateIndexString;
    bool m_isHaveDian = false;
    MMEstimateSubmitModel m_estimateSubmitModel;
};
