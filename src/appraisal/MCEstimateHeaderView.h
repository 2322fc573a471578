#pragma once

#include "appraisal/MMEstimateReportModel.h"
#include "platform/View.h"

#include <QString>

// The report's header: the car (name, picture, first registration, mileage, city, appraisal time),
// the three condition prices as tabs (车况较差, 车况一般, 车况良好; the middle one marked at first) and
// the maker's prices with the purchase tax. A tab tap marks that tab and reports its index in the
// observed selectString, which rests at "Default". Tags: 2000 + i a tab, 2100 + i its bar, 5000 + i
// its price bubble.
class MCEstimateHeaderView : public platform::View
{
    Q_OBJECT
    Q_PROPERTY(QString selectString READ selectString WRITE setSelectString NOTIFY selectStringChanged)

public:
    static constexpr int kTabTag = 2000;
    static constexpr int kBarTag = 2100;
    static constexpr int kBubbleTag = 5000;

    explicit MCEstimateHeaderView(QWidget* parent = nullptr);

    // Lays the header out for the report; its height.
    double creatUI(const MMEstimateReportModel& report);
    // Tab i was tapped.
    void event(int tab);
    using platform::View::event;

    // "%.2f" of the tax in 元 as 万元; a tax that is no number reads 0.
    static QString taxText(const QString& tax);

    QString selectString() const { return m_selectString; }
    // Notifies on every set.
    void setSelectString(const QString& value);

signals:
    void selectStringChanged(const QString& value);

private:
    QString m_selectString;
};
