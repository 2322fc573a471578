#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextFieldDelegate.h"
#include "wallet/InputTip.h"
#include "wallet/MCCreateYHModel.h"
#include "wallet/MCDateModel.h"

#include <QPointer>
#include <QString>

#include <memory>

class TRQHttpApi;

namespace platform {
class PickerSheet;
class TextField;
} // namespace platform

// "创建优惠码": a dealer's promo code for an event (30702). Each row keeps its own cell, so what is
// typed stays however the list scrolls. On success the code goes to danli for the event composer
// and the form closes. The dealer's name, the title and the code take no more than the server keeps.
class MCCreatYHMViewController : public MCNavBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::TextFieldDelegate
{
    Q_OBJECT

public:
    enum Row {
        Dealer = 0,
        Title = 2,
        Code = 3,
        Price = 4,
        PromoDays = 5,
        CodeDays = 6,
        Limit = 8,
        UserType = 9,
        Platform = 10,
        Payment = 11
    };

    explicit MCCreatYHMViewController(QObject* parent = nullptr);
    ~MCCreatYHMViewController() override;

    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    void viewDidLoad() override;
    void rightBarButton(platform::Button* sender) override;

    void selecttype(platform::TableViewCell* cell);
    void selectbussiness(platform::TableViewCell* cell);
    void selectcar(platform::TableViewCell* cell);

    int numberOfRowsInSection(platform::TableView*, int) override { return int(createYHModel.titleArr.size()); }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForHeaderInSection(platform::TableView*, int) override { return 0.5; }
    QWidget* viewForHeaderInSection(platform::TableView*, int) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    bool shouldChangeCharactersInRange(platform::TextField* textField, int start, int length,
                                       const QString& replacement) override;

    // The entry of a text row (rows 0, 2 to 6 and 8).
    platform::TextField* field(Row row) const;
    QString choice(Row row) const;
    platform::TableView* table() const { return m_table; }
    platform::PickerSheet* picker() const { return m_picker; }

private:
    void createTableview();
    void setNavBar();
    void choose(platform::TableViewCell* cell, const QStringList& options, QString* choice);
    void send();

    MCCreateYHModel createYHModel;
    MCDateModel saleCarSelect;
    platform::TableView* m_table = nullptr;
    InputTip m_tip;
    QPointer<platform::TextField> bussinessT;
    QPointer<platform::TextField> YHMTitle;
    QPointer<platform::TextField> moneyT;
    QPointer<platform::TextField> THMT;
    QPointer<platform::TextField> TimeI;
    QPointer<platform::TextField> DET;
    QPointer<platform::TextField> YHMM;
    QString userstr;
    QString bussinennstr;
    QString carstr;
    QString selectedString;
    QPointer<platform::PickerSheet> m_picker;
    std::unique_ptr<TRQHttpApi> httpApi;
};
