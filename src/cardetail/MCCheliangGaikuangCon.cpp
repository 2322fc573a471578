#include "cardetail/MCCheliangGaikuangCon.h"

#include "cardetail/CarDetailRequest.h"
#include "cardetail/InspectionReport.h"
#include "cardetail/MCBussiNessInfoCon.h"
#include "cardetail/MCCanshuCell.h"
#include "cardetail/MCCheYuanDetailView.h"
#include "cardetail/MCFeiQiCOnController.h"
#include "cardetail/MCRecerveRecordesCell.h"
#include "cardetail/MCReportCell.h"
#include "cardetail/MCYuyueSeeCarCon.h"
#include "cardetail/ReportPictures.h"
#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/MCCansTab.h"
#include "common/MCCheGTab.h"
#include "common/MCJianCTan.h"
#include "common/MCStringDefine.h"
#include "common/ProgressToast.h"
#include "common/QWAlertView.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "common/WNTips.h"
#include "net/TRQHttpApi.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QRegularExpression>

namespace {

const QColor kOrange(255, 123, 50);
const QColor kBlue(3, 180, 242);
const QColor kLightGrey(170, 170, 170);
const QColor kBackground(247, 247, 248);
const QColor kReportBackground(247, 247, 247);
const QColor kCaption(174, 174, 174);
const QColor kBand(240, 240, 240);
const QColor kText(0, 0, 0, 204);
const QColor kCellLine(215, 215, 213);
const QColor kTitleLine(217, 218, 214);

constexpr qreal kNavHeight = 64;
constexpr qreal kTabHeight = 40;
constexpr qreal kBarHeight = 64;
// The 1-point header above a similar car's row, and the room the overview gives each car.
constexpr qreal kSimilarHeader = 1;
constexpr qreal kSimilarSlot = 236;
constexpr int kSimilarCount = 10;
constexpr qreal kReportHeaderHeight = 180;

const QString kFoldedArrow = QStringLiteral("上下箭头");
const QString kOpenArrow = QStringLiteral("上下箭");

QSizeF screen()
{
    return platform::Screen::main().bounds().size();
}

platform::Label* label(const QRectF& frame, const QColor& colour, Qt::Alignment alignment, const QFont& font,
                       const QString& text, QWidget* superView)
{
    return ComponentFactory::labelWithFrame(frame, colour, alignment, font, text, superView);
}

platform::View* line(const QRectF& frame, const QColor& colour, QWidget* superView)
{
    platform::View* view = ComponentFactory::viewWithFrame(frame, superView);
    view->setBackgroundColor(colour);
    return view;
}

// "检测时间:   …" and the like: the caption in grey, the rest in the label's colour.
void captioned(platform::Label* target, const QString& text, int captionLength)
{
    AttributedText styled(text);
    styled.addColor(0, captionLength, kCaption);
    styled.applyTo(target);
}

} // namespace

MCCheliangGaikuangCon::MCCheliangGaikuangCon(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCCheliangGaikuangCon::~MCCheliangGaikuangCon() = default;

// --- Lifecycle -----------------------------------------------------------------------------------

void MCCheliangGaikuangCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("车源详情");
}

void MCCheliangGaikuangCon::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    m_receiveArr.clear();
    m_cellArr = InspectionReport::rowCounts();
    m_foldFlags = QList<int>(5, 0);
    m_reportCellArr = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                       QStringLiteral("0"), QStringLiteral("0"), QString()};
    m_parameterFlags = QList<int>(5, 0);
    const QStringList letters = {QStringLiteral("A   "), QStringLiteral("B   "), QStringLiteral("C   "),
                                 QStringLiteral("D   "), QStringLiteral("E   ")};
    m_infoArr = {{QStringLiteral("车型名称   "), QStringLiteral("厂家指导价(元)   "), QStringLiteral("厂商   "),
                  QStringLiteral("级别   "), QStringLiteral("发动机   "), QStringLiteral("变速箱   "),
                  QStringLiteral("长*宽*高(mm)   "), QStringLiteral("车身结构   "), QStringLiteral("最高车速(Km/h)   "),
                  QStringLiteral("官方 0-100 Km/h   ")},
                 letters,
                 letters,
                 letters,
                 letters};
    m_arrows = QList<QPointer<platform::ImageView>>(5);
    createThreeButton();
}

void MCCheliangGaikuangCon::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    requestCarGaiKuang();
}

void MCCheliangGaikuangCon::backNavButton(platform::Button*)
{
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    if (m_readStr == QLatin1String("1"))
        nav->popViewControllerAnimated(true);
    else
        nav->popToRootViewControllerAnimated(true);
}

void MCCheliangGaikuangCon::createThreeButton()
{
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
    m_tabButtons.first()->setSelected(true);
    m_tempbtn = m_tabButtons.first();
    m_line = line(QRectF(20, 37, W / 3 - 40, 3), kOrange, m_containerView);

    createParametersTable();
    createOverview();
    createBottomBar();
}

void MCCheliangGaikuangCon::createParametersTable()
{
    const QSizeF size = screen();
    const qreal top = kNavHeight + kTabHeight;
    m_tableview = new MCCansTab(platform::TableView::Style::Grouped, view());
    m_tableview->setGeometry(QRectF(0, top, size.width(), size.height() - top).toRect());
    m_tableview->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tableview->setDelegate(this);
    m_tableview->setDataSource(this);
    m_tableview->hide();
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
    m_hight = m_cheyuanView->createUIwithDict({});
    m_cheyuanView->setGeometry(QRectF(0, 0, W, m_hight).toRect());
    m_cheyuanView->show();

    m_tabV = new MCCheGTab(platform::TableView::Style::Plain, m_scrollView->contentView());
    m_tabV->setBackgroundColor(Qt::transparent);
    m_tabV->setScrollEnabled(false);
    m_tabV->setShowsVerticalScrollIndicator(false);
    m_tabV->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_tabV->setDelegate(this);
    m_tabV->setDataSource(this);
    m_tabV->show();
    layoutOverview();
}

void MCCheliangGaikuangCon::createBottomBar()
{
    const QSizeF size = screen();
    const qreal W = size.width();
    m_bottomBar = ComponentFactory::viewWithFrame(QRectF(0, size.height() - kBarHeight, W, kBarHeight), view());
    m_bottomBar->setBackgroundColor(QColor(242, 242, 242, 204));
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
    m_seeCar->setEnabled(enabled);
    m_seeCar->setBackgroundColor(enabled ? kBlue : kLightGrey);
}

platform::TableView* MCCheliangGaikuangCon::overviewTable() const
{
    return m_tabV;
}

platform::TableView* MCCheliangGaikuangCon::parametersTable() const
{
    return m_tableview;
}

platform::TableView* MCCheliangGaikuangCon::reportTable() const
{
    return m_reportTabV;
}

platform::ImageView* MCCheliangGaikuangCon::sectionArrow(int section) const
{
    return m_arrows.value(section);
}

QList<platform::ImageView*> MCCheliangGaikuangCon::bodyPartViews() const
{
    QList<platform::ImageView*> views;
    for (const QPointer<platform::ImageView>& part : m_bodyParts)
        views.append(part);
    return views;
}

QList<platform::ImageView*> MCCheliangGaikuangCon::seatViews() const
{
    QList<platform::ImageView*> views;
    for (const QPointer<platform::ImageView>& seat : m_seats)
        views.append(seat);
    return views;
}

TRQHttpApi& MCCheliangGaikuangCon::httpApi()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    return *m_httpApi;
}

void MCCheliangGaikuangCon::showFailure(const QString& text)
{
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
            if (!failedButton->isHidden())
                showPage(true);
            setSeeCarEnabled(reply.value(QStringLiteral("bargain")).toString() == QLatin1String("0"));
            CarDetailRequest::hideBusy(view());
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
    m_containerView->setVisible(shown);
    m_bottomBar->setVisible(shown);
    failedButton->setHidden(shown);
    if (shown) {
        changeBtnClick(m_tempbtn);
        return;
    }
    m_scrollView->hide();
    m_tableview->hide();
    if (m_reportTabV)
        m_reportTabV->hide();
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
        this, [this](const QVariantMap& reply) { mergeSimilarCars(reply.value(QStringLiteral("datas"))); },
        [](const QString& text) { ProgressToast::showError(text); });
}

void MCCheliangGaikuangCon::requestrede()
{
    CarDetailRequest::post(httpApi(),
                           {{QStringLiteral("service"), QStringLiteral("30208")},
                            {QStringLiteral("clientGUID"), CarDetailRequest::clientGUID()},
                            {QStringLiteral("checkCode"), CarDetailRequest::checkCode()},
                            {QStringLiteral("suggestGUID"), m_sugees}},
                           this, {}, {});
}

void MCCheliangGaikuangCon::mergeSimilarCars(const QVariant& datas)
{
    // A text in place of the rows means there are none.
    if (datas.typeId() == QMetaType::QVariantList) {
        for (const QVariant& row : datas.toList()) {
            const MCSameCarResorceModel model(row.toMap());
            const bool listed = std::any_of(
                m_receiveArr.cbegin(), m_receiveArr.cend(),
                [&model](const MCSameCarResorceFrame& f) { return f.model().guid == model.guid; });
            if (listed)
                continue;
            MCSameCarResorceFrame frame;
            frame.setModel(model);
            m_receiveArr.append(frame);
        }
    }
    m_receiveArr.removeIf([this](const MCSameCarResorceFrame& f) { return f.model().guid == m_carGUID; });
    m_tabV->reloadData();
    layoutOverview();
}

qreal MCCheliangGaikuangCon::overviewBaseHeight()
{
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
    const qreal rows = kSimilarSlot * qreal(m_receiveArr.size());
    m_tabV->setGeometry(QRectF(0, m_hight, W, rows).toRect());
    // A body taller than the fixed height would push the similar cars out of reach.
    m_scrollView->setContentSize(QSizeF(W, std::max(overviewBaseHeight(), m_hight) + rows));
}

// --- Tabs ----------------------------------------------------------------------------------------

void MCCheliangGaikuangCon::changeBtnClick(platform::Button* sender)
{
    if (m_tempbtn)
        m_tempbtn->setSelected(false);
    const qreal W = screen().width();
    switch (platform::tag(sender)) {
    case 0:
        sender->setSelected(true);
        m_tempbtn = sender;
        m_line->move(20, m_line->y());
        m_scrollView->show();
        if (m_reportTabV)
            m_reportTabV->hide();
        m_tableview->hide();
        break;
    case 1:
        WNTips::showSubmitTipView(QStringLiteral("正在建设中..."));
        break;
    case 2:
        if (!m_jianceReportDict)
            requestJianceReport();
        sender->setSelected(true);
        m_tempbtn = sender;
        m_line->move(int(2 * W / 3 + 20), m_line->y());
        m_scrollView->hide();
        m_tableview->hide();
        if (m_reportTabV)
            m_reportTabV->show();
        break;
    default:
        break;
    }
}

void MCCheliangGaikuangCon::seeJianCeReport()
{
    changeBtnClick(m_tabButtons.value(2));
}

// --- Pages opened from here ----------------------------------------------------------------------

void MCCheliangGaikuangCon::bussnessInfomation()
{
    auto* page = new MCBussiNessInfoCon;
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

void MCCheliangGaikuangCon::downYourPrice()
{
    const QString message = QStringLiteral("原价: %1万").arg(m_cheDicr.value(QStringLiteral("nowprice")).toString());
    auto* alert = new QWAlertView(QStringLiteral("我要砍价"), QPixmap(), message, this,
                                  {QStringLiteral("取消"), MCTextConfirm});
    alert->setMessageColor(Qt::blue, 0);
    alert->show();
}

QString MCCheliangGaikuangCon::offerText(const QString& typed)
{
    return typed.endsWith(QLatin1Char('.')) ? typed.chopped(1) : typed;
}

QString MCCheliangGaikuangCon::offerHint(const QString& offer, const QString& minPrice)
{
    static const QRegularExpression amount(QStringLiteral("^\\d{1,4}(\\.\\d{1,2})?$"));
    if (!amount.match(offer).hasMatch() || offer.toDouble() <= 0)
        return MCTextEnterPrice;
    bool ok = false;
    const double minimum = minPrice.trimmed().toDouble(&ok);
    if (ok && offer.toDouble() < minimum)
        return QStringLiteral("出价过低,再加一点呗...");
    return {};
}

void MCCheliangGaikuangCon::alertView(QWAlertView* alertView, int buttonIndex)
{
    if (buttonIndex == 0) {
        alertView->hide();
        return;
    }
    const QString hint = offerHint(offerText(alertView->txtfiled()->text()),
                                   m_cheDicr.value(QStringLiteral("minPrice")).toString());
    if (!hint.isEmpty()) {
        alertView->setXianshi(hint);
        return;
    }
    requestSayMoneyWithAlertView(alertView);
    alertView->hide();
}

void MCCheliangGaikuangCon::requestSayMoneyWithAlertView(QWAlertView* alertView)
{
    CarDetailRequest::showBusy(QStringLiteral("正在请求"), view(), viewNav);
    CarDetailRequest::post(
        httpApi(),
        {{QStringLiteral("service"), QStringLiteral("30324")},
         {QStringLiteral("checkCode"), CarDetailRequest::checkCode()},
         {QStringLiteral("clientGuid"), CarDetailRequest::clientGUID()},
         {QStringLiteral("carGuid"), m_carGUID},
         {QStringLiteral("price"), offerText(alertView->txtfiled()->text())}},
        this, [this](const QVariantMap&) { CarDetailRequest::hideBusy(view()); },
        [this](const QString& text) { showFailure(text); });
}

// --- Inspection report ---------------------------------------------------------------------------

void MCCheliangGaikuangCon::requestJianceReport()
{
    CarDetailRequest::showBusy(QStringLiteral("正在请求检测报告信息"), view(), viewNav);
    CarDetailRequest::post(
        httpApi(), {{QStringLiteral("service"), QStringLiteral("30321")}, {QStringLiteral("guid"), m_carGUID}}, this,
        [this](const QVariantMap& reply) {
            CarDetailRequest::hideBusy(view());
            m_jianceReportDict = reply;
            createReportTable();
            m_reportTabV->reloadData();
        },
        [this](const QString& text) { showFailure(text); });
}

void MCCheliangGaikuangCon::createReportTable()
{
    if (m_reportTabV)
        return;
    const QSizeF size = screen();
    const qreal top = m_containerView->geometry().bottom() + 1;
    m_reportTabV = new MCJianCTan(platform::TableView::Style::Plain, view());
    m_reportTabV->setGeometry(QRectF(0, top, size.width(), size.height() - top).toRect());
    m_reportTabV->setDelegate(this);
    m_reportTabV->setDataSource(this);
    m_reportTabV->setShowsVerticalScrollIndicator(false);
    m_reportTabV->setBackgroundColor(kReportBackground);
    m_reportTabV->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    // The report bottom stays under the one bottom bar; it scrolls clear of it.
    m_reportTabV->setContentInset(QMarginsF(0, 0, 0, kBarHeight));
    m_reportTabV->setVisible(m_tempbtn == m_tabButtons.value(2));
    m_bottomBar->raise();
}

void MCCheliangGaikuangCon::fengeCell(platform::Button* sender)
{
    const int s = platform::tag(sender);
    if (s < 0 || s >= m_foldFlags.size())
        return;
    if (m_foldFlags[s] == 1) {
        m_cellArr[s] = InspectionReport::rowCounts().at(s);
        m_foldFlags[s] = 0;
    } else {
        m_cellArr[s] = QStringLiteral("0");
        m_foldFlags[s] = 1;
    }
    if (m_reportTabV)
        m_reportTabV->reloadData();
}

void MCCheliangGaikuangCon::fengeCell1(platform::Button* sender)
{
    const int s = platform::tag(sender);
    if (s < 0 || s >= m_parameterFlags.size())
        return;
    if (m_parameterFlags[s] == 0) {
        m_reportCellArr[s] = s == 0 ? QStringLiteral("10") : QStringLiteral("5");
        m_parameterFlags[s] = 1;
    } else {
        m_reportCellArr[s] = QStringLiteral("0");
        m_parameterFlags[s] = 0;
    }
    m_tableview->reloadSections({s});
}

int MCCheliangGaikuangCon::rowCount(const QString& text)
{
    return std::max(0, text.toInt());
}

QWidget* MCCheliangGaikuangCon::reportSectionBar(int section, qreal buttonX)
{
    const qreal W = screen().width();
    platform::View* bar = ComponentFactory::viewWithFrame(QRectF(0, 0, W, 44), nullptr);
    bar->setBackgroundColor(Qt::white);
    line(QRectF(10, 15, 7, 15), kOrange, bar);
    label(QRectF(17, 0, W - 17, 44), kText, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16),
          InspectionReport::sectionTitles().value(section), bar);
    const QString arrow = m_foldFlags.value(section) == 1 ? kFoldedArrow : kOpenArrow;
    m_arrows[section] = ComponentFactory::imageViewWithFrame(QRectF(W - 46, 14.5, 26, 15),
                                                             platform::Image::named(arrow, QSizeF(26, 15)), bar);
    m_arrows[section]->setObjectName(arrow);
    ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(buttonX, 0, W - buttonX, 44), this,
        [this](platform::Button* sender) { fengeCell(sender); }, section, QString(), bar);
    line(QRectF(0, 43, W, 1), kTitleLine, bar);
    return bar;
}

qreal MCCheliangGaikuangCon::reportModelBottom() const
{
    const QString vehicle = m_jianceReportDict.value_or(QVariantMap()).value(QStringLiteral("vehicle")).toString();
    const qreal height =
        StringAdditions::measureTextSize(vehicle, platform::Font::system(16), screen().width() - 115).height();
    return std::max(73 + height, 100.0);
}

QWidget* MCCheliangGaikuangCon::reportSectionHeader(int section)
{
    const qreal W = screen().width();
    if (section > 0 && section < 5)
        return reportSectionBar(section, 0);
    if (section != 0)
        return ComponentFactory::labelWithFrame(QRectF(0, 0, W, 64), QColor(), Qt::Alignment(), std::nullopt, QString(),
                                                nullptr);

    const QVariantMap report = m_jianceReportDict.value_or(QVariantMap());
    platform::View* block = ComponentFactory::viewWithFrame(QRectF(0, 0, W, kReportHeaderHeight), nullptr);
    block->setBackgroundColor(Qt::white);
    QWidget* container = ComponentFactory::imageViewWithFrame(QRectF(0, 0, W, 120), QPixmap(), block);
    const QFont font = platform::Font::system(16);
    platform::Label* time = label(QRectF(10, 10, W - 20, 30), kText, Qt::AlignLeft | Qt::AlignVCenter, font, QString(),
                                  container);
    platform::Label* checker = label(QRectF(10, 40, W - 20, 30), kText, Qt::AlignLeft | Qt::AlignVCenter, font,
                                     QString(), container);
    label(QRectF(10, 70, 80, 30), QColor(kCaption.red(), kCaption.green(), kCaption.blue(), 204),
          Qt::AlignLeft | Qt::AlignVCenter, font, QStringLiteral("检测车型:"), container);
    const QString vehicle = report.value(QStringLiteral("vehicle")).toString();
    const qreal modelHeight = StringAdditions::measureTextSize(vehicle, font, W - 115).height();
    platform::Label* model = label(QRectF(95, 73, W - 115, modelHeight), kText, Qt::AlignLeft | Qt::AlignTop, font,
                                   vehicle, container);
    model->setNumberOfLines(0);
    captioned(time, QStringLiteral("检测时间:   %1").arg(report.value(QStringLiteral("checktime")).toString()).left(18),
              5);
    captioned(checker, QStringLiteral("检  测  师:   %1").arg(report.value(QStringLiteral("checkperson")).toString()),
              8);

    // A model name over two lines pushes the title bar down; the block grows with it.
    const qreal modelBottom = reportModelBottom();
    if (modelBottom > 120)
        container->resize(int(W), int(modelBottom));
    line(QRectF(0, modelBottom + 10, W, 10), kBand, block);
    QWidget* bar = reportSectionBar(0, 10);
    bar->setParent(block);
    bar->move(0, int(modelBottom + 20));
    bar->show();
    block->resize(int(W), int(std::max(kReportHeaderHeight, modelBottom + 20 + 44)));
    return block;
}

QString MCCheliangGaikuangCon::summary(int section) const
{
    static const QStringList keys = {QStringLiteral("accidentSummary"), QStringLiteral("engineSummary"),
                                     QStringLiteral("appearanceSummary"), QStringLiteral("systemSummary"),
                                     QStringLiteral("driveSummary")};
    return m_jianceReportDict.value_or(QVariantMap()).value(keys.value(section)).toString();
}

qreal MCCheliangGaikuangCon::summaryHeight(int section) const
{
    // Measured in the font it is shown in, so a long summary shows whole.
    return StringAdditions::measureTextSize(summary(section), platform::Font::system(16), screen().width() - 20)
        .height();
}

QWidget* MCCheliangGaikuangCon::reportFooter(int section)
{
    const qreal W = screen().width();
    if (section >= 5)
        return ComponentFactory::viewWithFrame(QRectF(0, 0, W, 20), nullptr);
    const qreal f = summaryHeight(section);
    platform::View* footer = ComponentFactory::viewWithFrame(QRectF(0, 0, W, f + 38), nullptr);
    ComponentFactory::viewWithFrame(QRectF(0, 0, W, f + 28), footer)->setBackgroundColor(Qt::white);
    platform::Label* text = label(QRectF(10, 15, W - 20, f), kText, Qt::AlignLeft | Qt::AlignTop,
                                  platform::Font::system(16), summary(section), footer);
    text->setNumberOfLines(0);
    line(QRectF(0, 15 + f + 13, W, 10), kBand, footer);
    return footer;
}

QWidget* MCCheliangGaikuangCon::parameterHeader(int section)
{
    const qreal W = screen().width();
    static const QStringList titles = {QStringLiteral("  基本参数"), QStringLiteral("  车身"),
                                       QStringLiteral("  变速箱"), QStringLiteral("  地盘转向"),
                                       QStringLiteral("  发动机")};
    if (section >= titles.size())
        return ComponentFactory::viewWithFrame(QRectF(0, 0, 100, 44), nullptr);
    platform::View* header = ComponentFactory::viewWithFrame(QRectF(0, 0, W, 44), nullptr);
    header->setBackgroundColor(Qt::white);
    label(QRectF(0, 0, W, 44), kText, Qt::AlignLeft | Qt::AlignVCenter, platform::Font::system(16), titles.at(section),
          header);
    ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(10, 0, W - 10, 44), this,
        [this](platform::Button* sender) { fengeCell1(sender); }, section, QString(), header);
    return header;
}

platform::TableViewCell* MCCheliangGaikuangCon::reportCell(const platform::IndexPath& indexPath)
{
    const qreal W = screen().width();
    const int s = indexPath.section;
    const int r = indexPath.row;
    auto* cell = new MCReportCell;
    cell->setBackgroundColor(Qt::transparent);
    const InspectionReport::Row row = InspectionReport::rows(s).value(r);
    const QVariantMap report = m_jianceReportDict.value_or(QVariantMap());

    if (row.kind == InspectionReport::RowKind::Picture) {
        const QString group = r == InspectionReport::kAppearanceRow ? QStringLiteral("appearance")
                                                                    : QStringLiteral("interior");
        const QStringList codes = InspectionReport::codes(report, group);
        if (r == InspectionReport::kAppearanceRow)
            createWanguaiWithCell(cell, codes);
        else
            createNeishiWithCell(cell, codes);
        return cell;
    }
    if (row.kind == InspectionReport::RowKind::Title) {
        cell->lable4->setText(row.title);
        line(QRectF(0, 43, W, 1), kCellLine, cell);
        return cell;
    }

    cell->lable1->setText(row.number);
    cell->lable2->setText(row.name);
    cell->lable3->setText(row.result);
    if (row.kind == InspectionReport::RowKind::Header) {
        cell->lable1->setTextColor(kLightGrey);
        cell->lable2->setTextColor(kLightGrey);
        cell->lable3->setFont(platform::Font::system(18));
    } else {
        cell->lable3->setFont(platform::Font::system(13));
    }
    if (s == InspectionReport::kDriveSection) {
        if (const std::optional<InspectionReport::PhaseRows> phase = InspectionReport::phaseRows(r)) {
            // The phase name stands in one label over all its phase's rows. A cell clips what it
            // holds, so each row shows its own stretch of that label.
            cell->lable1->setText(InspectionReport::rows(s).at(phase->first).number);
            cell->lable1->setGeometry(QRectF(0, -44.0 * (r - phase->first), 70, 44.0 * phase->count).toRect());
        }
    }
    const std::optional<QString> mark = InspectionReport::mark(row, InspectionReport::values(report, s).value(r));
    if (mark && !mark->isEmpty())
        cell->imageV->setImage(platform::Image::named(*mark, QSizeF(15, 15)));
    cell->imageV->setObjectName(mark.value_or(QString()));
    // Rows with a result text keep the mark at its right; the others set it in the result column.
    if (s != 0 || (r >= 2 && r <= 19))
        cell->imageV->setGeometry(QRectF(W - 50, 15, 15, 15).toRect());

    line(QRectF(69, 0, 1, 44), kCellLine, cell);
    line(QRectF(W - 101, 0, 1, 44), kCellLine, cell);
    if (s == InspectionReport::kDriveSection) {
        // The phase column reads as one cell per phase: lines across it only under a phase's last row.
        static const QList<int> fullLines = {0, 1, 3, 6, 9, 14, 18};
        const bool full = fullLines.contains(r);
        line(full ? QRectF(0, 43, W, 1) : QRectF(70, 43, W - 70, 1), kCellLine, cell);
    } else {
        line(QRectF(0, 43, W, 1), kCellLine, cell);
    }
    return cell;
}

void MCCheliangGaikuangCon::createWanguaiWithCell(MCReportCell* cell, const QStringList& arr)
{
    cell->lable1->hide();
    cell->lable2->hide();
    cell->lable3->hide();
    const ReportPictures::ScreenClass screenClass = ReportPictures::screenClass();
    m_bodyParts.clear();
    m_bodyCodes.clear();
    for (int n = 1; n <= ReportPictures::kBodyParts; ++n) {
        const QString code = arr.value(n);
        m_bodyCodes.append(code);
        const QRectF frame = ReportPictures::bodyPartFrame(n, screenClass);
        QString name = ReportPictures::bodyPartImageName(n, code);
        if (name.isEmpty())
            name = ReportPictures::bodyPartStartImage(n);
        platform::ImageView* part = ComponentFactory::imageViewWithFrame(
            frame, name.isEmpty() ? QPixmap() : platform::Image::named(name, frame.size()), cell);
        part->setObjectName(name);
        m_bodyParts.append(part);
    }
}

void MCCheliangGaikuangCon::createNeishiWithCell(MCReportCell* cell, const QStringList& arr)
{
    cell->lable1->hide();
    cell->lable2->hide();
    cell->lable3->hide();
    const ReportPictures::ScreenClass screenClass = ReportPictures::screenClass();
    const QRectF background = ReportPictures::interiorFrame(screenClass);
    m_ncarImage = ComponentFactory::imageViewWithFrame(
        background, platform::Image::named(ReportPictures::interiorImageName(), background.size()), cell);
    m_ncarImage->setObjectName(ReportPictures::interiorImageName());
    m_seats.clear();
    m_seatCodes.clear();
    for (int n = 1; n <= ReportPictures::kSeats; ++n) {
        const QString code = arr.value(n);
        m_seatCodes.append(code);
        const QRectF frame = ReportPictures::seatFrame(n, screenClass);
        const QString name = ReportPictures::seatImageName(n, code);
        platform::ImageView* seat = ComponentFactory::imageViewWithFrame(
            frame, name.isEmpty() ? QPixmap() : platform::Image::named(name, frame.size()), cell);
        seat->setObjectName(name);
        m_seats.append(seat);
    }
}

// --- Table data ---------------------------------------------------------------------------------

int MCCheliangGaikuangCon::numberOfSections(platform::TableView* tableView)
{
    if (tableView == m_tabV)
        return int(m_receiveArr.size());
    return InspectionReport::kSections;
}

int MCCheliangGaikuangCon::numberOfRowsInSection(platform::TableView* tableView, int section)
{
    if (tableView == m_tabV)
        return 1;
    if (tableView == m_tableview)
        return rowCount(m_reportCellArr.value(section));
    return rowCount(m_cellArr.value(section));
}

platform::TableViewCell* MCCheliangGaikuangCon::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                      const platform::IndexPath& indexPath)
{
    if (tableView == m_tabV) {
        MCRecerveRecordesCell* cell = MCRecerveRecordesCell::tgViewWithTableView(tableView);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::Blue);
        if (indexPath.section < m_receiveArr.size())
            cell->setSameCarResorceModel(m_receiveArr.at(indexPath.section));
        return cell;
    }
    if (tableView == m_tableview) {
        MCCanshuCell* cell = MCCanshuCell::tgViewWithTableView(tableView);
        cell->lable1->setText(m_infoArr.value(indexPath.section).value(indexPath.row));
        cell->lable2->setNumberOfLines(indexPath.section == 0 && indexPath.row == 0 ? 2 : 1);
        cell->setBackgroundColor(kReportBackground);
        return cell;
    }
    return reportCell(indexPath);
}

qreal MCCheliangGaikuangCon::heightForRowAtIndexPath(platform::TableView* tableView,
                                                     const platform::IndexPath& indexPath)
{
    if (tableView == m_tabV)
        return indexPath.section < m_receiveArr.size() ? m_receiveArr.at(indexPath.section).cellHight() : 0;
    if (tableView == m_reportTabV && indexPath.section == InspectionReport::kPictureSection
        && (indexPath.row == InspectionReport::kAppearanceRow || indexPath.row == InspectionReport::kInteriorRow))
        return ReportPictures::pictureRowHeight(ReportPictures::screenClass());
    return 44;
}

qreal MCCheliangGaikuangCon::heightForHeaderInSection(platform::TableView* tableView, int section)
{
    if (tableView == m_tabV)
        return kSimilarHeader;
    if (tableView == m_tableview)
        return 44;
    if (section == 0)
        return std::max(kReportHeaderHeight, reportModelBottom() + 20 + 44);
    return section < 5 ? 44 : 64;
}

qreal MCCheliangGaikuangCon::heightForFooterInSection(platform::TableView* tableView, int section)
{
    if (tableView != m_reportTabV)
        return 0;
    return section >= 5 ? 20 : summaryHeight(section) + 38;
}

QWidget* MCCheliangGaikuangCon::viewForHeaderInSection(platform::TableView* tableView, int section)
{
    const qreal W = screen().width();
    if (tableView == m_tabV)
        return ComponentFactory::viewWithFrame(QRectF(0, 0, W, kSimilarHeader), nullptr);
    if (tableView == m_tableview)
        return parameterHeader(section);
    return reportSectionHeader(section);
}

QWidget* MCCheliangGaikuangCon::viewForFooterInSection(platform::TableView* tableView, int section)
{
    if (tableView == m_reportTabV)
        return reportFooter(section);
    return ComponentFactory::viewWithFrame(QRectF(0, 0, screen().width(), 1), nullptr);
}

void MCCheliangGaikuangCon::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                    const platform::IndexPath& indexPath)
{
    if (tableView != m_tabV || indexPath.section >= m_receiveArr.size())
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    auto* page = new MCCheliangGaikuangCon;
    page->setCarGUID(m_receiveArr.at(indexPath.section).model().guid);
    pushOnNavigationController(page);
}
