#pragma once

#include "appraisal/MCChartTableViewCell.h"
#include "appraisal/MMPriceLineModel.h"

// The report's price-trend row: the estimated price for each of the next five years in one
// condition (0 poor, 1 average, 2 good), on a scale taken from the first good-condition price
// whatever the condition shown, with the number of cars analysed in the title and the server's
// note under the plot. Another type shows the frame without ticks, points or line.
class MCEstimateItemTableViewCell : public MCChartTableViewCell
{
    Q_OBJECT

public:
    explicit MCEstimateItemTableViewCell(QWidget* parent = nullptr);

    void creatUI(const MMPriceLineModel& model, int type);

    // The tick texts of a scale top, top first: "%.1f" for type 1, "%.2f" for types 0 and 2, none
    // for other types.
    static QStringList tickTexts(int top, int type);
};
