#pragma once

#include "appraisal/MCChartTableViewCell.h"
#include "appraisal/MMStoreCarNumberModel.h"

#include <QDate>
#include <QStringList>

// The report's stock row: how many cars of the model are in stock now, with the server's state
// text, and the counts at the six latest half-month dates (the 15th and the last day of a month)
// up to today, oldest first, joined by a red line.
class MCExistCarTableViewCell : public MCChartTableViewCell
{
    Q_OBJECT

public:
    explicit MCExistCarTableViewCell(QWidget* parent = nullptr);

    void creatUI(const MMStoreCarNumberModel& model);

    // The six date labels ("3月15日", "3月31日", …) ending with the latest half-month date not after
    // the day.
    static QStringList outputMounth15and30(const QDate& today);
    // The last day of the month in that year, as text.
    static QString lastDay(int month, int year);
    // The largest whole value of the list; 0 for an empty list or when all are negative.
    static int maxInTheArray(const QVariantList& values);
};
