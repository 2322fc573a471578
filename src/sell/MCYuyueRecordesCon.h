#pragma once

#include "common/PagedListViewController.h"
#include "platform/AlertView.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

class MCSaleCarViewModel;

// The user's viewing appointments ("预约记录"), ten a page, one per section: each shows the car, its
// dealer and the booked time, with "删除订单" (after a question), "收车码" and "看车码", as its state
// allows. Opened by name from the viewing-appointment screen.
class MCYuyueRecordesCon : public PagedListViewController, public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    explicit MCYuyueRecordesCon(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;

    void queryListRequest(qint64 id, qint64 count, bool increment) override;

    int numberOfSections(platform::TableView* table) override;
    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* table, int section) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

private:
    QVariantMap rowOf(platform::TableViewCell* cell) const;
    void tick();

    MCSaleCarViewModel* saleCarViewModel = nullptr;
    QString guidString;
    QPointer<platform::AlertView> m_deleteAlert;
};
