/*
 * Takes a list of names and hands back one choice through a name and a state. The caller fills
 * cityArray, listens to selectCityStateChanged and reads selectCityName when the state is "YES".
 */
#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QStringList>

namespace platform {
class TableView;
}

// "请选择城市": the cities of one province. A tapped city becomes selectCityName, the list leaves the
// stack, and then selectCityState turns "YES"; going back reports nothing.
class MCSelectCityViewController : public MCNavBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString selectCityState READ selectCityState WRITE setSelectCityState NOTIFY selectCityStateChanged)

public:
    explicit MCSelectCityViewController(QObject* parent = nullptr);

    QStringList cityArray() const { return m_cityArray; }
    // Only stores the list and reloads no table, so call it before the screen is shown.
    void setCityArray(const QStringList& cities) { m_cityArray = cities; }
    // Empty until a row has been tapped.
    QString selectCityName() const { return m_selectCityName; }

    // "Default" while idle; notifies on every set.
    QString selectCityState() const { return m_selectCityState; }
    void setSelectCityState(const QString& state);

    void viewDidLoad() override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    // The section is ignored: the whole array forms one section.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

signals:
    void selectCityStateChanged(const QString& state);

private:
    QStringList m_cityArray;
    QString m_selectCityName;
    // After construction this class itself writes only "YES"; the listener that handled the choice
    // puts it back to MCStateDefault.
    QString m_selectCityState;
    // Null until viewDidLoad has run.
    platform::TableView* tableView = nullptr;
};
