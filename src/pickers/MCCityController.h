#pragma once

#include "common/MCNavBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

class MCIndexBarLabel;

namespace platform {
class TableView;
}

// "鸣骋二手车": every city in 26 letter sections from citydict.plist, with a letter index. A tapped city
// goes to the changeCity block and the screen leaves; without a block a tap does nothing.
class MCCityController : public MCNavBaseViewController,
                         public platform::TableViewDataSource,
                         public platform::TableViewDelegate
{
    Q_OBJECT

public:
    using ChangeCity = std::function<void(const QString& city)>;

    explicit MCCityController(QObject* parent = nullptr);

    void changeNextCity(ChangeCity block) { setChangeCity(std::move(block)); }
    void setChangeCity(ChangeCity block) { changeCity = std::move(block); }

    // Lower-case letter → city names, read from ":/citydict.plist" on first use.
    const QVariantMap& cityArr();

    void viewDidLoad() override;
    void setButtonString() override;

    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    QString titleForHeaderInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList citiesOf(int section);

    std::optional<QVariantMap> m_cityArr;
    QStringList att;
    ChangeCity changeCity;
    platform::TableView* tableView1 = nullptr;
    MCIndexBarLabel* m_indexView = nullptr;
};
