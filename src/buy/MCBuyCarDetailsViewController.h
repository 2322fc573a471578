#pragma once

#include "buy/MMBuyCarListModel.h"
#include "buy/MMBuyCarRecommendModel.h"
#include "common/PagedListViewController.h"

class MCBuyCarListView;
class MCBuyCarViewModel;

namespace platform {
class Label;
}

// The cars dealers recommended for one buy request ("推荐详情"): the request's summary counting down on
// top, a line with the counts of recommended and unopened cars, and a card per car, ten a page. It
// reloads whenever it is shown and every tenth second while shown; a card opens the car's detail page,
// which marks the recommendation read.
class MCBuyCarDetailsViewController : public PagedListViewController
{
    Q_OBJECT

public:
    // The periodic reload asks for this many at once, so the whole list comes in one request.
    static constexpr int kReloadSize = 1000;
    static constexpr int kReloadTicks = 10;
    static constexpr qreal kHeaderHeight = 32.5;

    explicit MCBuyCarDetailsViewController(QObject* parent = nullptr);

    // Before the screen is shown.
    void setBuyCarModel(const MMBuyCarListModel& model) { buyCarModel = model; }
    MMBuyCarListModel buyCarModelValue() const { return buyCarModel; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    // The busy overlay and the first page, in place of what is shown.
    void retry() override;

    void request();
    // A failed further page leaves the cards shown.
    void queryListRequest(qint64 id, qint64 count, bool increment) override;
    // The one-second tick.
    void timeFireMethod();

    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;

    MCBuyCarListView* buyCarListView() const { return m_buyCarListView; }

private:
    qreal placeholderHeight() const;

    qint64 sCounter = 0;
    MMBuyCarListModel buyCarModel;
    MCBuyCarViewModel* buyCarViewModel = nullptr;
    MMBuyCarRecommendModel recommendModel;
    MCBuyCarListView* m_buyCarListView = nullptr;
};
