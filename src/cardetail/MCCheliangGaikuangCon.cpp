/*
 * Runs the car detail page, where tabs switch between a scrolling overview and an inspection
 * report, with a bottom bar for offers and viewing appointments. When the page is about to appear
 * it requests the overview; the reply rebuilds the body, sets the offer button and starts the
 * request for similar cars. The report is requested from its own tab and its table is built when
 * the reply comes. Two pieces of shared state tie this together: m_tempbtn, the tab whose content
 * belongs on screen, and m_hight, the body's height, which places the similar cars. layoutOverview
 * has to run again after m_hight or the list of similar cars changes.
 */
#include "cardetail/MCCheliangGaikuangCon.h"

#include "cardetail/BargainOffer.h"
#include "cardetail/CarDetailRequest.h"
#include "cardetail/CarParametersList.h"
#include "cardetail/InspectionReportList.h"
#include "cardetail/MCBussiNessInfoCon.h"
#include "cardetail/MCCheYuanDetailView.h"
#include "cardetail/MCFeiQiCOnController.h"
#include "cardetail/MCYuyueSeeCarCon.h"
#include "cardetail/ReportPictures.h"
#include "cardetail/SimilarCarsList.h"
#include "common/ComponentFactory.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "net/TRQHttpApi.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

namespace {

const QColor kOrange(255, 123, 50);
const QColor kBlue(3, 180, 242);
const QColor kLightGrey(170, 170, 170);
const QColor kBackground(247, 247, 248);

// With the tab height this puts the content area's top at 64 + 40 = 104.
constexpr qreal kNavHeight = 64;
constexpr qreal kTabHeight = 40;
// Serves as the bar's height and as the report table's bottom inset, so the two change together.
constexpr qreal kBarHeight = 64;
// The room the overview gives each similar car.
constexpr qreal kSimilarSlot = 236;
// Sent as the request's count. A list of ten cars adds 236 * 10 = 2360 to the overview's content
// height.
constexpr int kSimilarCount = 10;

QSizeF screen()
{
    return platform::Screen::main().bounds().size();
}

} // namespace

// The report list exists from construction, so code here tests its table or its report for null,
// not the list itself. The parameters and similar cars lists wait for the view to load.
MCCheliangGaikuangCon::MCCheliangGaikuangCon(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_report(std::make_unique<InspectionReportList>())
{
}

// Defined here because destroying unique_ptr members needs their complete types, which the
// includes above supply.
MCCheliangGaikuangCon::~MCCheliangGaikuangCon() = default;

// --- Lifecycle -----------------------------------------------------------------------------------

void MCCheliangGaikuangCon::setButtonString()
{
    // The base goes first so that the title set here is the one that remains.
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("车源详情");
}

void MCCheliangGaikuangCon::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // The controls have to exist before viewWillAppear sends the overview request, since its reply
    // writes straight into them.
    createThreeButton();
}

void MCCheliangGaikuangCon::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // Sent again on every appearance, so returning from a pushed page refreshes the overview.
    requestCarGaiKuang();
}

void MCCheliangGaikuangCon::backNavButton(platform::Button*)
{
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    // With m_readStr at "1" the page goes back one step; any other value, empty included, returns
    // to the root page.
    if (m_readStr == QLatin1String("1"))
        nav->popViewControllerAnimated(true);
    else
        nav->popToRootViewControllerAnimated(true);
}

void MCCheliangGaikuangCon::createThreeButton()
{
    // Each tab takes a third of the width and carries its index as tag, which changeBtnClick
    // switches on. On a 375 wide screen a tab is 125 wide and the line under it 125 - 40 = 85,
    // starting 20 in.
    const qreal W = screen().width();
    m_containerView = ComponentFactory::viewWithFrame(QRectF(0, kNavHeight, W, kTabHeight), view());
    const QStringList titles = {QStringLiteral("车辆概况"), QStringLiteral("参数配置"), QStringLiteral("检测报告")};
    for (int tag = 0; tag < titles.size(); ++tag) {
        platform::Button* button = ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(tag * W / 3, 0, W / 3, kTabHeight), this, tag, titles.at(tag),
            Qt::black, kOrange, [this](platform::Button* sender) { changeBtnClick(sender); }, m_containerView);
        button->setTitle(titles.at(tag), platform::Button::State::Selected);
        m_tabButtons.append(button);
    }
    // The first tab is selected by hand, because changeBtnClick needs the scroll view and the
    // parameters table, which are not built yet.
    m_tabButtons.first()->setSelected(true);
    m_tempbtn = m_tabButtons.first();
    m_line = ComponentFactory::viewWithFrame(QRectF(20, 37, W / 3 - 40, 3), m_containerView);
    m_line->setBackgroundColor(kOrange);

    const QSizeF size = screen();
    const qreal top = kNavHeight + kTabHeight;
    // The content is created before the bottom bar, so the bar, as the later sibling, lies on top
    // of it.
    m_parameters = std::make_unique<CarParametersList>(view(), QRectF(0, top, size.width(), size.height() - top));
    createOverview();
    createBottomBar();
}

void MCCheliangGaikuangCon::createOverview()
{
    const QSizeF size = screen();
    const qreal W = size.width();
    const qreal top = kNavHeight + kTabHeight;
    // The overview scrolls in the room between the tabs and the screen's bottom; its content is the
    // body and the similar cars, with room to clear the bottom bar.
    m_scrollView = ComponentFactory::scrollViewWithFrame(QRectF(0, top, W, size.height() - top), QSizeF(W, 0), nullptr,
                                                         view());
    m_scrollView->setBackgroundColor(kBackground);
    m_cheyuanView = new MCCheYuanDetailView(QRectF(0, 0, W, 220), m_scrollView->contentView());
    m_cheyuanView->setDelegate(this);
    // An empty map lays the body out with its defaults, so the page has a shape and m_hight a
    // value before the first reply. The 220 given above is just a starting height.
    m_hight = m_cheyuanView->createUIwithDict({});
    m_cheyuanView->setGeometry(QRectF(0, 0, W, m_hight).toRect());
    m_cheyuanView->show();

    // Has to exist before layoutOverview, which reads its cars and table without a null check.
    // Tapping a similar car pushes another page of this same class for that car's GUID.
    m_similarCars = std::make_unique<SimilarCarsList>(m_scrollView->contentView(), [this](const QString& guid) {
        auto* page = new MCCheliangGaikuangCon;
        page->setCarGUID(guid);
        pushOnNavigationController(page);
    });
    layoutOverview();
}

void MCCheliangGaikuangCon::createBottomBar()
{
    const QSizeF size = screen();
    const qreal W = size.width();
    m_bottomBar = ComponentFactory::viewWithFrame(QRectF(0, size.height() - kBarHeight, W, kBarHeight), view());
    m_bottomBar->setBackgroundColor(QColor(242, 242, 242, 204));
    // Two equal buttons with 30 at both edges and between them: 90 in all. At a width of 375 each
    // is 142.5 wide, the second starts at 202.5 and ends at 345, 30 from the edge.
    const qreal width = (W - 90) / 2;
    m_seeCar = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(30, 12, width, 44), this, 0,
        [this](platform::Button*) { downYourPrice(); }, QStringLiteral("我要砍价"), Qt::white,
        platform::Font::system(17), m_bottomBar);
    m_seeCar->setCornerRadius(10);
    m_appointment = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(60 + width, 12, width, 44), this, 0,
        [this](platform::Button*) { yuyueSeeCar(); }, QStringLiteral("预约看车"), Qt::white, platform::Font::system(17),
        m_bottomBar);
    m_appointment->setCornerRadius(10);
    m_appointment->setBackgroundColor(kBlue);
    // Offers wait for an overview that says the car takes them.
    setSeeCarEnabled(false);
}

void MCCheliangGaikuangCon::setSeeCarEnabled(bool enabled)
{
    // The colour is set along with the enabled state, so a button that takes no taps also looks
    // grey.
    m_seeCar->setEnabled(enabled);
    m_seeCar->setBackgroundColor(enabled ? kBlue : kLightGrey);
}

// --- What the page holds and shows ---------------------------------------------------------------

const QList<MCSameCarResorceFrame>& MCCheliangGaikuangCon::receiveArr() const
{
    // Returned by reference, so the empty list is static; a local one would be gone by the time
    // the caller read it.
    static const QList<MCSameCarResorceFrame> none;
    return m_similarCars ? m_similarCars->cars() : none;
}

platform::TableView* MCCheliangGaikuangCon::overviewTable() const
{
    return m_similarCars ? m_similarCars->table() : nullptr;
}

platform::TableView* MCCheliangGaikuangCon::parametersTable() const
{
    return m_parameters ? m_parameters->table() : nullptr;
}

TRQHttpApi& MCCheliangGaikuangCon::httpApi()
{
    // Made on first use and then shared by the page's requests and the bargain offer, which is
    // handed a reference to it.
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    return *m_httpApi;
}

void MCCheliangGaikuangCon::showFailure(const QString& text)
{
    // The busy notice goes first, so the error does not appear while the page still claims to be
    // loading.
    CarDetailRequest::hideBusy(view());
    ProgressToast::showError(text);
}

// --- Overview and similar cars -------------------------------------------------------------------

void MCCheliangGaikuangCon::requestCarGaiKuang()
{
    CarDetailRequest::showBusy(QStringLiteral("正在请求车辆概况"), view(), viewNav);
    CarDetailRequest::post(
        httpApi(), {{QStringLiteral("service"), QStringLiteral("30316")}, {QStringLiteral("guid"), m_carGUID}}, this,
        [this](const QVariantMap& reply) {
            m_cheDicr = reply;
            m_hasOverview = true;
            // A visible failure button means the content was hidden, so it is brought back. On an
            // ordinary refresh this is skipped and the tab the user is on stays untouched.
            if (!failedButton->isHidden())
                showPage(true);
            // Offers are open when "bargain" reads "0". A missing value gives an empty string and
            // so leaves the button disabled.
            setSeeCarEnabled(reply.value(QStringLiteral("bargain")).toString() == QLatin1String("0"));
            CarDetailRequest::hideBusy(view());
            // Rebuilds the body in place of the previous one. The new height must be stored before
            // the geometry and layoutOverview below use it.
            m_hight = m_cheyuanView->createUIwithDict(reply);
            requestSameCarResorce();
            m_cheyuanView->setGeometry(QRectF(0, 0, screen().width(), m_hight).toRect());
            m_cheyuanView->setDelegate(this);
            layoutOverview();
            if (m_readStr == QLatin1String("1"))
                requestrede();
        },
        [this](const QString& text) {
            showFailure(text);
            // A later failure leaves the overview that came before.
            if (!m_hasOverview)
                showPage(false);
        });
}

void MCCheliangGaikuangCon::retry()
{
    requestCarGaiKuang();
}

void MCCheliangGaikuangCon::showPage(bool shown)
{
    // Hiding is done piece by piece, while showing goes through changeBtnClick with the remembered
    // tab, so the user returns to the content chosen before the failure. If that is the report tab
    // and no report is held, this also requests it.
    m_containerView->setVisible(shown);
    m_bottomBar->setVisible(shown);
    failedButton->setHidden(shown);
    if (shown) {
        changeBtnClick(m_tempbtn);
        return;
    }
    m_scrollView->hide();
    m_parameters->table()->hide();
    // The report table is null until a report has been received.
    if (platform::TableView* report = m_report->table())
        report->hide();
    failedButton->raise();
}

void MCCheliangGaikuangCon::requestSameCarResorce()
{
    CarDetailRequest::post(
        httpApi(),
        {{QStringLiteral("service"), QStringLiteral("30317")},
         {QStringLiteral("guid"), m_carGUID},
         {QStringLiteral("id"), 0},
         {QStringLiteral("count"), kSimilarCount}},
        this,
        [this](const QVariantMap& reply) {
            // The number of cars may have changed, so the table's height and the scroll range are
            // worked out again. A failure just shows its message and leaves the list as it was.
            m_similarCars->merge(reply.value(QStringLiteral("datas")), m_carGUID);
            layoutOverview();
        },
        [](const QString& text) { ProgressToast::showError(text); });
}

void MCCheliangGaikuangCon::requestrede()
{
    // Sent after a successful overview when m_readStr is "1". Both callbacks are empty, so neither
    // the reply nor a failure changes anything on the page.
    CarDetailRequest::post(httpApi(),
                           {{QStringLiteral("service"), QStringLiteral("30208")},
                            {QStringLiteral("clientGUID"), CarDetailRequest::clientGUID()},
                            {QStringLiteral("checkCode"), CarDetailRequest::checkCode()},
                            {QStringLiteral("suggestGUID"), m_sugees}},
                           this, {}, {});
}

qreal MCCheliangGaikuangCon::overviewBaseHeight()
{
    // The least height reserved for the body, by screen class; classes without their own case get
    // 2000.
    switch (ReportPictures::screenClass()) {
    case ReportPictures::ScreenClass::FourInch:
        return 2155;
    case ReportPictures::ScreenClass::FourSevenInch:
        return 2070;
    case ReportPictures::ScreenClass::Other:
        break;
    }
    return 2000;
}

void MCCheliangGaikuangCon::layoutOverview()
{
    const qreal W = screen().width();
    // The table is as tall as all its rows and starts where the body ends, so the outer scroll
    // view does the scrolling. With a base of 2070, ten cars and a body of 1900 the content is
    // 2070 + 2360 = 4430 high; a body of 2200 makes it 4560.
    const qreal rows = kSimilarSlot * qreal(m_similarCars->cars().size());
    m_similarCars->table()->setGeometry(QRectF(0, m_hight, W, rows).toRect());
    // A body taller than the fixed height would push the similar cars out of reach.
    m_scrollView->setContentSize(QSizeF(W, std::max(overviewBaseHeight(), m_hight) + rows));
}

// --- Tabs ----------------------------------------------------------------------------------------

void MCCheliangGaikuangCon::changeBtnClick(platform::Button* sender)
{
    // Deselecting comes before the switch, so tapping the current tab again turns it off and then
    // back on.
    if (m_tempbtn)
        m_tempbtn->setSelected(false);
    const qreal W = screen().width();
    switch (platform::tag(sender)) {
    case 0:
        sender->setSelected(true);
        m_tempbtn = sender;
        m_line->move(20, m_line->y());
        m_scrollView->show();
        if (platform::TableView* report = m_report->table())
            report->hide();
        m_parameters->table()->hide();
        break;
    case 1:
        WNTips::showSubmitTipView(QStringLiteral("正在建设中..."));
        break;
    case 2:
        // Requested until a report is held; after a failed request, tapping the tab tries again.
        // Once one is stored, later taps show it without a new request.
        if (!m_report->report())
            requestJianceReport();
        sender->setSelected(true);
        m_tempbtn = sender;
        // Two thirds across plus the 20 margin: 270 on a 375 wide screen. Only x changes; y is
        // passed back as it was.
        m_line->move(int(2 * W / 3 + 20), m_line->y());
        m_scrollView->hide();
        m_parameters->table()->hide();
        // On the first visit the reply is still to come and there is no table to show;
        // createReportTable then sets its visibility.
        if (platform::TableView* report = m_report->table())
            report->show();
        break;
    default:
        break;
    }
}

void MCCheliangGaikuangCon::seeJianCeReport()
{
    // Goes through the tab's own handler, so the selection, the line and the report request behave
    // just as for a tap on the tab.
    changeBtnClick(m_tabButtons.value(2));
}

// --- Pages opened from here ----------------------------------------------------------------------

void MCCheliangGaikuangCon::bussnessInfomation()
{
    auto* page = new MCBussiNessInfoCon;
    // Taken from the latest overview reply, so it is empty until one has arrived.
    page->setBusinessGuid(m_cheDicr.value(QStringLiteral("businessGuid")).toString());
    pushOnNavigationController(page);
}

void MCCheliangGaikuangCon::PinggushiInfo()
{
    // The appraisal feature builds on this one, so its page is opened by name.
    if (platform::ViewController* page = ScreenRegistry::create(QStringLiteral("MCPingGuShiInfoCon")))
        pushOnNavigationController(page);
}

void MCCheliangGaikuangCon::FenQiInfoClick()
{
    auto* page = new MCFeiQiCOnController;
    // The instalment page is given the car's GUID as its pay GUID.
    page->setPayGuid(m_carGUID);
    pushOnNavigationController(page);
}

void MCCheliangGaikuangCon::yuyueSeeCar()
{
    auto* page = new MCYuyueSeeCarCon;
    page->setCarGUID(m_carGUID);
    pushOnNavigationController(page);
}

// --- Bargain ------------------------------------------------------------------------------------

BargainOffer& MCCheliangGaikuangCon::bargain()
{
    // Created on first use and kept. It receives functions instead of values, so an offer can read
    // the overview and GUID current at that moment, even after a refresh.
    if (!m_bargain)
        m_bargain = new BargainOffer(this, httpApi(), viewNav,
                                     {[this] { return cheDicr(); }, [this] { return carGUID(); }});
    return *m_bargain;
}

void MCCheliangGaikuangCon::downYourPrice()
{
    bargain().open();
}

void MCCheliangGaikuangCon::requestSayMoneyWithAlertView(QWAlertView* alertView)
{
    bargain().send(alertView);
}

QString MCCheliangGaikuangCon::offerHint(const QString& offer, const QString& minPrice)
{
    return BargainOffer::hint(offer, minPrice);
}

QString MCCheliangGaikuangCon::offerText(const QString& typed)
{
    return BargainOffer::text(typed);
}

// --- Inspection report ---------------------------------------------------------------------------

void MCCheliangGaikuangCon::requestJianceReport()
{
    CarDetailRequest::showBusy(QStringLiteral("正在请求检测报告信息"), view(), viewNav);
    CarDetailRequest::post(
        httpApi(), {{QStringLiteral("service"), QStringLiteral("30321")}, {QStringLiteral("guid"), m_carGUID}}, this,
        [this](const QVariantMap& reply) {
            CarDetailRequest::hideBusy(view());
            // The report is stored before the table is built or reloaded. A second tap before the
            // first reply can bring two replies; the second finds the table in place and just
            // reloads it.
            m_report->setReport(reply);
            createReportTable();
            m_report->table()->reloadData();
        },
        [this](const QString& text) { showFailure(text); });
}

void MCCheliangGaikuangCon::createReportTable()
{
    if (m_report->table())
        return;
    const QSizeF size = screen();
    // QRect::bottom() is top + height - 1, so the 1 is added back: 64 + 40 - 1 + 1 = 104, right
    // under the tabs.
    const qreal top = m_containerView->geometry().bottom() + 1;
    m_report->createTable(view(), QRectF(0, top, size.width(), size.height() - top));
    platform::TableView* table = m_report->table();
    // The report bottom stays under the one bottom bar; it scrolls clear of it.
    table->setContentInset(QMarginsF(0, 0, 0, kBarHeight));
    // The user may have gone back to the overview while the report was loading; the new table must
    // then stay hidden.
    table->setVisible(m_tempbtn == m_tabButtons.value(2));
    // The table was added to the view after the bar and would cover it, so the bar is lifted
    // again.
    m_bottomBar->raise();
}

void MCCheliangGaikuangCon::fengeCell(platform::Button* sender)
{
    // The tapped button's tag tells the list which section to toggle; fengeCell1 does the same for
    // the parameters.
    m_report->toggleSection(platform::tag(sender));
}

void MCCheliangGaikuangCon::fengeCell1(platform::Button* sender)
{
    m_parameters->toggleSection(platform::tag(sender));
}

void MCCheliangGaikuangCon::createWanguaiWithCell(MCReportCell* cell, const QStringList& arr)
{
    m_report->pictures().buildBody(cell, arr);
}

void MCCheliangGaikuangCon::createNeishiWithCell(MCReportCell* cell, const QStringList& arr)
{
    m_report->pictures().buildInterior(cell, arr);
}
