#pragma once

#include "common/MCNavBaseViewController.h"
#include "pickers/MCSelectCarModel.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextFieldDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class MCIndexBarLabel;
class MCSelectBrandViewController;

namespace platform {
class TableView;
class TextField;
} // namespace platform

// "选择品牌", the first screen of the car-type chain: every brand of the vehicle-data server in sections
// by the first letter of its reading, a letter index, and a search by exact name. A brand opens its
// series list; when the market tab is the root of the stack and buyCarFlag is set, a tapped brand
// instead ends the chain with a brand-only "CARTYPE" record.
class MCSelectCarViewController : public MCNavBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::TextFieldDelegate
{
    Q_OBJECT

public:
    static constexpr int kSearchFieldTag = 5000;
    static constexpr int kSearchButtonTag = 1000;

    explicit MCSelectCarViewController(QObject* parent = nullptr);

    bool buyCarFlag() const { return m_buyCarFlag; }
    void setBuyCarFlag(bool flag) { m_buyCarFlag = flag; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    void requestCarList();
    void addBrandsToArray(const QVariantMap& reply);
    // Sorted section keys of a key → names dictionary (a digit sorts before the letters).
    static QStringList myallkeys(const QVariantMap& dictionary);

    // The brands under the section's key.
    QStringList brandsInSection(int section) const;

    // Table.
    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    qreal heightForHeaderInSection(platform::TableView*, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // The keyboard's search key.
    bool textFieldShouldReturn(platform::TextField* textField) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void creatUI();
    void creatTableView();
    void creatIndexBar();
    void setAddDic();
    void searchCar(platform::Button* sender);
    // The row of carListArray whose name equals the text exactly, or null.
    const MCSelectCarModel* brandNamed(const QString& text) const;
    void openSeriesList(const QString& brand);
    void myTouch(qreal yInIndexBar);

    bool m_buyCarFlag = false;
    QList<MCSelectCarModel> carListArray;
    QStringList BRANDArray;
    QVariantMap addDic;
    QStringList testArray;
    platform::TableView* carListTableView = nullptr;
    MCIndexBarLabel* indexView = nullptr;
    QStringList indexArr;
    QPointer<MCSelectBrandViewController> selectBrandsVC;
    platform::TextField* m_searchField = nullptr;
    platform::Button* m_searchButton = nullptr;
};
