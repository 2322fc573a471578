#pragma once

#include "common/MCNavBaseViewController.h"
#include "common/YTPinyinFlag.h"
#include "pickers/Province.h"
#include "platform/LocationManagerDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class MCIndexBarLabel;
class MCSelectCityViewController;

namespace platform {
class LocationManager;
class TableView;
} // namespace platform

// "请选择省份": where the user picks a place, either a province and then one of its cities, or the place
// the phone's location found. It reports through selectProvinceState ("Default" → "YES"), then
// resultString and cityStr, and leaves the stack by itself. One picker serves one choice.
class MCSelectProvinceViewController : public MCNavBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public platform::LocationManagerDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString selectProvinceState READ selectProvinceState WRITE setSelectProvinceState NOTIFY
                   selectProvinceStateChanged)
    Q_PROPERTY(QString resultString READ resultString WRITE setResultString NOTIFY resultStringChanged)
    Q_PROPERTY(QString cityStr READ cityStr WRITE setCityStr NOTIFY cityStrChanged)

public:
    static constexpr int kAutoGPSButtonTag = 1000;
    static constexpr int kReGPSButtonTag = 1001;

    explicit MCSelectProvinceViewController(QObject* parent = nullptr);

    // Observed properties; each set notifies, also with an unchanged value.
    QString selectProvinceState() const { return m_selectProvinceState; }
    void setSelectProvinceState(const QString& state);
    QString resultString() const { return m_resultString; }
    void setResultString(const QString& result);
    QString cityStr() const { return m_cityStr; }
    void setCityStr(const QString& city);

    // The provinces in file order and the letter groups shown.
    const QList<Province>& provinces() const { return provinceArray; }
    const QList<YTPinyinFlag>& groups() const { return datas; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void setButtonString() override;
    void setRightBarButtionItemEnabled() override;
    void setRightBarButtionItemHidden() override;

    // Table.
    int numberOfSections(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    QString titleForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // Location.
    void didUpdateLocations(platform::LocationManager* manager, const QList<platform::Location>& locations) override;
    void didFailWithError(platform::LocationManager* manager, Error error) override;

    // Where the provinces come from; tests point it at another file. ":/cities.plist" by default.
    static QString citiesPath();
    static void setCitiesPath(const QString& path);

signals:
    void selectProvinceStateChanged(const QString& state);
    void resultStringChanged(const QString& result);
    void cityStrChanged(const QString& city);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadCityFromPlist();
    void creatTableView();
    void creatUI();
    void startLocation();
    void selectPlaceFromGPS(platform::Button* sender);
    void creatIndexBar();
    void myTouch(qreal yInIndexBar);
    // The place button's title and colour, sized to the text at (17, 10).
    void showPlace(const QString& title, const QColor& color);

    QList<Province> provinceArray;
    std::optional<QStringList> cityName;
    QList<YTPinyinFlag> datas;
    QStringList _indexArr;
    MCIndexBarLabel* _indexView = nullptr;
    platform::TableView* tableView = nullptr;
    platform::Button* autoGPSButton = nullptr;
    platform::Button* reGPSButton = nullptr;
    platform::LocationManager* _locManager = nullptr;
    QPointer<MCSelectCityViewController> selectCityVC;

    QString m_selectProvinceState;
    QString m_resultString;
    QString m_cityStr;
};
