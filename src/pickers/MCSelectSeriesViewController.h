#pragma once

#include "common/MCNavBaseViewController.h"
#include "pickers/MCSelectSeriesModel.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QVariantMap>

namespace platform {
class TableView;
}

// "选择年款与排量", the last screen of the car-type chain: the models of one series ("1028"). A tapped
// model is written as the full "CARTYPE" record and the stack goes back to the screen that opened the
// brand picker.
class MCSelectSeriesViewController : public MCNavBaseViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate
{
    Q_OBJECT

public:
    explicit MCSelectSeriesViewController(QObject* parent = nullptr);

    QString brandString() const { return m_brandString; }
    void setBrandString(const QString& brand) { m_brandString = brand; }
    QString seriesString() const { return m_seriesString; }
    void setSeriesString(const QString& series) { m_seriesString = series; }

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;
    // The right button's action; the button stays hidden, so only code reaches it.
    void rightBarButton(platform::Button* sender) override;

    void requestCarList();
    void addBrandsToArray(const QVariantMap& reply);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

private:
    void setNavBar();
    void creatTableView();
    // Back to the screen below the brand picker, the series list and this one.
    void returnToOpener();

    QString m_brandString;
    QString m_seriesString;
    QList<MCSelectSeriesModel> seriesListArray;
    int numberRight = -1;
    platform::TableView* carListTableView = nullptr;
};
