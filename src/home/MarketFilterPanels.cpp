/*
 * Creates the filter panels under the bar and turns a user's choice into filterChosen with a
 * service number and a value. A tap on the bar enters at buttonTapped, which shows or hides a
 * panel; the panel's answer comes back through its observer to applyPanelValue, which marks the
 * bar, closes the panel and emits. The dealer panel is built from a server reply instead of in the
 * constructor. lastButtonTag and isHidden link both paths: they decide whether a repeated tap
 * opens or closes.
 */
#include "home/MarketFilterPanels.h"

#include "common/ComponentFactory.h"
#include "common/FailureText.h"
#include "common/MCStringDefine.h"
#include "common/ProgressToast.h"
#include "home/MCSearchInputView.h"
#include "home/MCSearchOrderView.h"
#include "home/MarketFilterBar.h"
#include "net/ReplyJudgement.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/TextField.h"

namespace {

using M = MarketFilterBar;

constexpr qreal kPanelTop = 104;

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

// Receivers of filterChosen get the two bounds as texts in this order, minimum first.
QStringList range(const QString& minimum, const QString& maximum)
{
    return {minimum, maximum};
}

} // namespace

MarketFilterPanels::MarketFilterPanels(QWidget* host, MarketFilterBar& bar)
    : m_host(host)
    , m_bar(bar)
{
    // Each panel has to exist before its signal method runs, since that method observes the member
    // pointer just set. The dealer panel is absent until dealers have been loaded.
    searchOrderView = choicePanel(SearchModel.orderArray());
    searchViewSignal();
    carTypeView = choicePanel(SearchModel.carTypeArray());
    carTypeSignal();
    atTypeView = choicePanel(SearchModel.atTypeArray());
    atTypeSignal();
    ccTypeView = choicePanel(SearchModel.ccTypeArray());
    ccTypeSignal();
    standerTypeView = choicePanel(SearchModel.standerTypeArray());
    standerTypeSignal();
    colorTypeView = choicePanel(SearchModel.colorArray());
    colorTypeSignal();
    countryTypeView = choicePanel(SearchModel.countryArray());
    countryTypeSignal();
    kmTypeView = rangePanel(SearchModel.kmArray(), QStringLiteral("万公里"));
    kmTypeSignal();
    priceTypeView = rangePanel(SearchModel.priceArray(), QStringLiteral("万元"));
    priceTypeSignal();
    ageTypeView = rangePanel(SearchModel.ageArray(), QStringLiteral("年"));
    ageTypeSignal();
}

MarketFilterPanels::~MarketFilterPanels() = default;

MCSearchOrderView* MarketFilterPanels::choicePanel(const QStringList& labels)
{
    const QSizeF screen = screenSize();
    auto* panel = new MCSearchOrderView;
    // The panel takes the rest of the screen below the bar, for example 667 - 104 = 563, which
    // leaves room for the dimmed area under its entries.
    ComponentFactory::place(panel, QRectF(0, kPanelTop, screen.width(), screen.height() - kPanelTop), m_host);
    panel->creatUI(labels);
    panel->hide();
    return panel;
}

MCSearchInputView* MarketFilterPanels::rangePanel(const QStringList& labels, const QString& unit)
{
    const QSizeF screen = screenSize();
    auto* panel = new MCSearchInputView;
    ComponentFactory::place(panel, QRectF(0, kPanelTop, screen.width(), screen.height() - kPanelTop), m_host);
    panel->creatUI(labels, unit);
    panel->hide();
    return panel;
}

QList<QWidget*> MarketFilterPanels::panels() const
{
    QList<QWidget*> all{searchOrderView, carTypeView,     atTypeView, ccTypeView,    standerTypeView,
                        colorTypeView,   countryTypeView, kmTypeView, priceTypeView, ageTypeView};
    if (BussinessView)
        all.append(BussinessView.data());
    // Lets callers use the pointers without a check.
    all.removeAll(nullptr);
    return all;
}

void MarketFilterPanels::buttonTapped(int k, const QString& city)
{
    // Everything is hidden first; the switch then shows one panel, or leaves it hidden when this
    // tap closes it.
    allViewHidden();

    switch (k) {
    case M::Order:
        togglePanel(searchOrderView, k);
        break;
    case M::Mileage:
        togglePanel(kmTypeView, k);
        break;
    case M::Emission:
        togglePanel(standerTypeView, k);
        break;
    case M::Colour:
        togglePanel(colorTypeView, k);
        break;
    case M::Category:
        togglePanel(carTypeView, k);
        break;
    case M::Price:
        togglePanel(priceTypeView, k);
        break;
    case M::Age:
        togglePanel(ageTypeView, k);
        break;
    case M::Dealer:
        if (k == lastButtonTag) {
            togglePanel(BussinessView, k);
        } else {
            // Coming from another button asks for the dealers anew, for the city given now. Until
            // a reply replaces it, the panel of an earlier request is shown, if there is one.
            requestBussinessName(city);
            if (BussinessView)
                BussinessView->show();
            isHidden = false;
        }
        break;
    default:
        break;
    }
    // Set last, because togglePanel and the dealer case compare k with the button tapped before.
    lastButtonTag = k;
}

void MarketFilterPanels::togglePanel(QWidget* panel, int k)
{
    // First tap on a button: shown, isHidden false. Second: isHidden turns true and the panel
    // hides. Third: shown again. applyPanelValue also sets isHidden to true, so a tap on the same
    // button after a choice opens the panel.
    if (k != lastButtonTag) {
        if (panel)
            panel->show();
        isHidden = false;
        return;
    }
    isHidden = !isHidden;
    if (panel)
        panel->setVisible(!isHidden);
}

void MarketFilterPanels::allViewHidden()
{
    for (QWidget* panel : panels())
        panel->hide();
}

// Takes what a panel published. "Default" is ignored, "100" closes without a choice, "99" from a
// range panel means the two typed bounds, and other values are an entry number that entryValue
// turns into what is sent. button is -1 for filters that mark no button on the bar; rangeOf is
// null for choice panels.
void MarketFilterPanels::applyPanelValue(const QString& v, int button, const QString& service,
                                         const std::function<QVariant(int)>& entryValue, MCSearchInputView* rangeOf)
{
    if (v == MCStateDefault)
        return;
    // Done before the test for "100", so closing a panel also turns its arrow back from the open
    // state.
    if (button >= 0)
        m_bar.markCurrent(button);
    allViewHidden();
    isHidden = true;
    if (v == QLatin1String("100"))
        return;

    if (rangeOf && v == QLatin1String("99"))
        emit filterChosen(service, range(rangeOf->miniTextField()->text(), rangeOf->maxTextField()->text()));
    else
        emit filterChosen(service, entryValue(int(ReplyJudgement::integerValue(v))));
}

void MarketFilterPanels::searchViewSignal()
{
    platform::observe(searchOrderView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        if (v == MCStateDefault)
            return;
        // The set emits once more, so the observer also gets "Default", and the test above keeps
        // that from starting another reset. v is a copy, so the choice survives.
        searchOrderView->setButtonString(MCStateDefault);
        applyPanelValue(v, M::Order, QStringLiteral("30301"),
                        [this](int n) { return QVariant(SearchModel.orderValue().value(n)); });
    });
}

void MarketFilterPanels::kmTypeSignal()
{
    platform::observe(kmTypeView, &MCSearchInputView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(
            v, M::Mileage, QStringLiteral("30307"),
            [this](int n) {
                // Entry 2 sends the third minimum with the third maximum; value(n) gives an empty
                // text for a number past the end.
                return QVariant(range(SearchModel.minikmValue().value(n), SearchModel.maxKmValue().value(n)));
            },
            kmTypeView);
    });
}

void MarketFilterPanels::standerTypeSignal()
{
    platform::observe(standerTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, M::Emission, QStringLiteral("30309"),
                        [this](int n) { return QVariant(SearchModel.standerTypeArray().value(n)); });
    });
}

void MarketFilterPanels::colorTypeSignal()
{
    platform::observe(colorTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, M::Colour, QStringLiteral("30310"),
                        [this](int n) { return QVariant(SearchModel.colorArray().value(n)); });
    });
}

void MarketFilterPanels::carTypeSignal()
{
    platform::observe(carTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, M::Category, QStringLiteral("30313"),
                        [this](int n) { return QVariant(SearchModel.carTypeArray().value(n)); });
    });
}

void MarketFilterPanels::BussinessTypeSignal()
{
    // Observes the current instance, so this has to run again for each panel
    // createBussiNessViewWith makes. The value sent is the dealer's guid at the entry's position,
    // not the name shown.
    platform::observe(BussinessView.data(), &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, M::Dealer, QStringLiteral("30314"),
                        [this](int n) { return QVariant(bussnessArr.value(n)); });
    });
}

void MarketFilterPanels::priceTypeSignal()
{
    // Works as the mileage panel does: a chosen entry sends its stored pair, "99" the texts of the
    // two fields.
    platform::observe(priceTypeView, &MCSearchInputView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(
            v, M::Price, QStringLiteral("30303"),
            [this](int n) {
                return QVariant(range(SearchModel.miniPriceValue().value(n), SearchModel.maxPriceValue().value(n)));
            },
            priceTypeView);
    });
}

void MarketFilterPanels::ageTypeSignal()
{
    platform::observe(ageTypeView, &MCSearchInputView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(
            v, M::Age, QStringLiteral("30304"),
            [this](int n) {
                return QVariant(range(SearchModel.miniAgeValue().value(n), SearchModel.maxAgeValue().value(n)));
            },
            ageTypeView);
    });
}

void MarketFilterPanels::atTypeSignal()
{
    platform::observe(atTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        // With -1 no bar button is marked; the choice is still emitted.
        applyPanelValue(v, -1, QStringLiteral("30306"),
                        [this](int n) { return QVariant(SearchModel.atTypeValue().value(n)); });
    });
}

void MarketFilterPanels::ccTypeSignal()
{
    platform::observe(ccTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        applyPanelValue(v, -1, QStringLiteral("30308"),
                        [this](int n) { return QVariant(SearchModel.ccTypeValue().value(n)); });
    });
}

void MarketFilterPanels::countryTypeSignal()
{
    platform::observe(countryTypeView, &MCSearchOrderView::buttonStringChanged, this, [this](QString v) {
        // Countries, too, leave the bar unmarked, and send the value list's text instead of the
        // label.
        applyPanelValue(v, -1, QStringLiteral("30312"),
                        [this](int n) { return QVariant(SearchModel.countryValue().value(n)); });
    });
}

void MarketFilterPanels::requestBussinessName(const QString& city)
{
    if (!httpApi)
        httpApi = std::make_unique<TRQHttpApi>();
    QWidget* host = m_host;
    // The callbacks after the first hide the progress message that the first one shows; one that
    // did not could leave it on screen.
    httpApi->postWithApiPath(
        ServerConfig::mainApiPath(),
        {{QStringLiteral("service"), QStringLiteral("30315")}, {QStringLiteral("city"), city}},
        [host] { ProgressToast::showMessage(QStringLiteral("正在请求商家信息"), host); },
        [this, host](const QVariantMap& reply) {
            ProgressToast::hideHUDForView(host);
            // A reply without "datas" gives an empty list and so a panel without entries.
            createBussiNessViewWith(reply.value(QStringLiteral("datas")).toList());
        },
        [host](const QString& message, const QString& code) {
            ProgressToast::hideHUDForView(host);
            ProgressToast::showError(FailureText::forFailedReply(message, code));
        },
        [host] { ProgressToast::hideHUDForView(host); },
        [host](const QString& statusText) {
            ProgressToast::hideHUDForView(host);
            ProgressToast::showError(FailureText::forNetworkError(statusText));
        },
        this);
}

void MarketFilterPanels::createBussiNessViewWith(const QVariantList& rows)
{
    QStringList names;
    bussnessArr.clear();
    // names and bussnessArr grow together, so an entry's number finds its dealer. A row that is
    // not a dictionary still adds an empty text to both, which keeps the numbers aligned.
    for (const QVariant& row : rows) {
        const QVariantMap dealer = row.toMap();
        names.append(dealer.value(QStringLiteral("businessName")).toString());
        bussnessArr.append(dealer.value(QStringLiteral("guid")).toString());
    }
    if (BussinessView) {
        // Hidden at once because the deletion waits for the event loop.
        BussinessView->hide();
        BussinessView->deleteLater();
    }
    const QSizeF screen = screenSize();
    BussinessView = new MCSearchOrderView;
    ComponentFactory::place(BussinessView, QRectF(0, kPanelTop, screen.width(), screen.height() - kPanelTop), m_host);
    BussinessView->creatUI1(names);
    // Has to follow the assignment of the new panel, as it observes that member.
    BussinessTypeSignal();
}
