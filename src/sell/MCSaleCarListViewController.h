#pragma once

#include "common/PagedListViewController.h"
#include "platform/AlertView.h"

#include <QPointer>
#include <QString>
#include <QVariantList>

class MCSaleCarViewModel;
class MCSaleCarListTableViewCell;

// The seller's sale orders ("卖车记录"), ten a page, newest first: each with its state, a countdown that
// ticks every second while an order is open, cancel (open) or delete (closed) after a question, the
// hand-over and inspection codes, and a tap that opens the dealers' offers of the order. Every
// appearance reloads the first page. Back returns to the screen above the stack's root.
class MCSaleCarListViewController : public PagedListViewController, public platform::AlertViewDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kRowHeight = 216;

    explicit MCSaleCarListViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void backNavButton(platform::Button* sender) override;

    void queryListRequest(qint64 id, qint64 count, bool increment) override;

    int numberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* table,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

private:
    void askToChange(MCSaleCarListTableViewCell* cell);
    void showCode(const QString& title, const QString& code);
    void tick();

    QString state;
    QString guidString;
    MCSaleCarViewModel* saleCarViewModel = nullptr;
    QPointer<platform::AlertView> m_changeAlert;
};
