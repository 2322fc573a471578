#pragma once

#include "home/MMMarketIndexSearchModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>

class MarketFilterBar;
class MCSearchInputView;
class MCSearchOrderView;
class TRQHttpApi;

// The market's drop-down panels under the filter bar: choices for order, emission, colour and category,
// ranges for mileage, price and age, and the city's dealers, asked for (30315) whenever the dealer
// button is tapped after another; the gearbox, displacement and country choices are made but no
// button opens them. A tap on a button opens its panel; a tap on the same button again shows or hides
// it. A panel's answer marks its button current on the bar and closes the panels; a choice becomes
// the market's filter (filterChosen), "收起" only closes.
class MarketFilterPanels : public QObject
{
    Q_OBJECT

public:
    // The panels lie on host, each under the bar's button that opens it.
    MarketFilterPanels(QWidget* host, MarketFilterBar& bar);
    ~MarketFilterPanels() override;

    // Bar button k was tapped; the dealer panel lists the city's dealers.
    void buttonTapped(int k, const QString& city);
    void allViewHidden();
    // The button whose next tap shows or hides its panel rather than opening it.
    void setLastButtonTag(int k) { lastButtonTag = k; }

signals:
    // Service and value of the filter chosen.
    void filterChosen(const QString& service, const QVariant& value);

private:
    MCSearchOrderView* choicePanel(const QStringList& labels);
    MCSearchInputView* rangePanel(const QStringList& labels, const QString& unit);
    QList<QWidget*> panels() const;
    void togglePanel(QWidget* panel, int k);
    // A panel published v: the panel's button (none: -1) is marked current, the panels close, and
    // unless v closes, the entry's filter is chosen. rangeOf gives the typed range ("99").
    void applyPanelValue(const QString& v, int button, const QString& service,
                         const std::function<QVariant(int)>& entryValue, MCSearchInputView* rangeOf = nullptr);

    void searchViewSignal();
    void kmTypeSignal();
    void standerTypeSignal();
    void colorTypeSignal();
    void carTypeSignal();
    void BussinessTypeSignal();
    void priceTypeSignal();
    void ageTypeSignal();
    void atTypeSignal();
    void ccTypeSignal();
    void countryTypeSignal();
    void requestBussinessName(const QString& city);
    void createBussiNessViewWith(const QVariantList& rows);

    QWidget* m_host;
    MMMarketIndexSearchModel SearchModel;
    MarketFilterBar& m_bar;
    std::unique_ptr<TRQHttpApi> httpApi;
    int lastButtonTag = 0;
    bool isHidden = true;
    QStringList bussnessArr;
    MCSearchOrderView* searchOrderView = nullptr;
    MCSearchOrderView* carTypeView = nullptr;
    MCSearchOrderView* atTypeView = nullptr;
    MCSearchOrderView* ccTypeView = nullptr;
    MCSearchOrderView* standerTypeView = nullptr;
    MCSearchOrderView* colorTypeView = nullptr;
    MCSearchOrderView* countryTypeView = nullptr;
    MCSearchInputView* kmTypeView = nullptr;
    MCSearchInputView* priceTypeView = nullptr;
    MCSearchInputView* ageTypeView = nullptr;
    QPointer<MCSearchOrderView> BussinessView;
};
