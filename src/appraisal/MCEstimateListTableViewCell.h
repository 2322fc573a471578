#pragma once

#include "appraisal/MMEstimateListModel.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"

#include <QPointer>

// A row of the appraisal list, 162.5 high: the appraisal time over the car's name, picture, first
// registration, mileage, city and price.
class MCEstimateListTableViewCell : public platform::TableViewCell
{
    Q_OBJECT

public:
    static const QString kReuseIdentifier; // "OrderTableViewCell"
    static constexpr qreal kHeight = 162.5;

    explicit MCEstimateListTableViewCell(QWidget* parent = nullptr);

    // Builds the row's views for the record, replacing what a reused row showed.
    void creatCell(const MMEstimateListModel& model);

private:
    QPointer<platform::View> m_content;
};
