#pragma once

#include "platform/TableViewCell.h"

#include <QString>

class QWidget;

// The home list's entry tiles: buy a car, appraise a car, sell a car. The cell opens nothing
// itself: a tap publishes the tile's index in viewString ("0" buy, "1" appraise, "2" sell), again
// on every tap, for the home screen to act on.
class MCFunctionTableViewCell : public platform::TableViewCell
{
    Q_OBJECT
    Q_PROPERTY(QString viewString READ viewString WRITE setViewString NOTIFY viewStringChanged)

public:
    static constexpr int kBuyTag = 2100;
    static constexpr int kEstimateTag = 2101;
    static constexpr int kSaleTag = 2102;
    static constexpr qreal kHeight = 121;

    explicit MCFunctionTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                     QWidget* parent = nullptr);

    // Resets viewString to "Default" and builds the three tiles.
    void creatUI();

    QWidget* buyCarView() const { return m_buyCarView; }
    QWidget* EstimateView() const { return m_estimateView; }
    QWidget* saleCarView() const { return m_saleCarView; }

    QString viewString() const { return m_viewString; }
    void setViewString(const QString& viewString);

signals:
    void viewStringChanged(const QString& viewString);

private:
    // The tile's title at its top left; returns the title's bottom edge.
    qreal addTitle(QWidget* tile, const QString& title, const QPointF& origin);
    void viewAction(QWidget* tile);

    QWidget* m_buyCarView = nullptr;
    QWidget* m_estimateView = nullptr;
    QWidget* m_saleCarView = nullptr;
    QString m_viewString;
};
