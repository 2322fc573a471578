#include "community/MCFriendViewController.h"

#include "account/MCLoginViewController.h"
#include "account/Session.h"
#include "cardetail/MCSelectProvinceViewController.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/PQTableView.h"
#include "common/ProgressToast.h"
#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "common/WNTips.h"
#include "community/ForumProtocol.h"
#include "community/MCFamilyGroupCell.h"
#include "community/MCGLCell.h"
#include "community/MCHDCell.h"
#include "community/MCReplyInputView.h"
#include "community/MCTCCell.h"
#include "community/TopicPage.h"
#include "net/MCUploadImage.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/ActionSheet.h"
#include "platform/AlbumPicker.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageCropper.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Observe.h"
#include "platform/Screen.h"
#include "platform/SegmentedControl.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextField.h"
#include "platform/View.h"
#include "profile/MCMyInfoViewModel.h"

#include <QCursor>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCFriendViewController>("MCFriendViewController");

int g_selectedSegment = 0;

const QString kNoNickName = QStringLiteral("未设置昵称");
const QString kNoMood = QStringLiteral("未发表心情");
const char* const kComposers[] = {"MCPublishController", "MCPostViewController", "MCPostHDController",
                                  "MCTCPostViewController"};

QVariantList rowsOf(const QVariantMap& reply)
{
    return reply.value(QStringLiteral("datas")).toList();
}

} // namespace

MCFriendViewController::MCFriendViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCFriendViewController::~MCFriendViewController()
{
    for (auto& list : m_lists) {
        if (list) {
            list->freeRefreshView();
            list->setDataSource(nullptr);
            list->setDelegate(nullptr);
        }
    }
}

int MCFriendViewController::selectedSegment()
{
    return g_selectedSegment;
}

void MCFriendViewController::setButtonString()
{
    titleString = QStringLiteral("圈子");
    leftImageString.clear();
    rightImageString.clear();
}

void MCFriendViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), QColor(238, 239, 244));
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(300);
    connect(m_longPress, &QTimer::timeout, this, [this] { buttonLongPressed(0, QCursor::pos()); });
    setUI();
}

void MCFriendViewController::setUI()
{
    if (!leftButton)
        return;
    leftButton->setImage(QPixmap());
    leftButton->setTitle(QStringLiteral("西安"));
    leftButton->setTitleColor(Qt::white);
    leftButton->setTitleFont(platform::Font::system(15));
    leftButton->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Kept clear of the screen's edge.
    leftButton->setGeometry(qMax(10, leftButton->x() - 30), 37, 120, 15);
    leftButton->show();
}

void MCFriendViewController::backNavButton(platform::Button*)
{
    chooseCity();
}

void MCFriendViewController::chooseCity()
{
    auto* picker = new MCSelectProvinceViewController;
    QPointer<platform::Button> button = leftButton;
    platform::observe(picker, &MCSelectProvinceViewController::selectProvinceStateChanged, this,
                      [this, picker, button](const QString& state) {
                          if (state != QLatin1String("YES"))
                              return;
                          picker->setSelectProvinceState(QStringLiteral("Default"));
                          const QString city = picker->cityStr();
                          platform::Dispatch::async(this, [button, city] {
                              if (!button)
                                  return;
                              button->setTitle(city);
                              button->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                              button->setGeometry(button->x(), 37, 120, 15);
                          });
                      });
    pushOnNavigationController(picker);
}

bool MCFriendViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Only mouse events matter, and the type comes first: a button in its destructor still sends
    // others, and is no longer a Button to compare with.
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease;
    if (mouse && m_publishBtn && watched == m_publishBtn) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_startPoint = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            m_longPress->start();
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                buttonLongPressed(1, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            m_longPress->stop();
            if (m_dragging) {
                buttonLongPressed(2, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                // Put down, not tapped.
                m_publishBtn->setDown(false);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return MCNavBaseViewController::eventFilter(watched, event);
}

void MCFriendViewController::buttonLongPressed(int phase, const QPoint& globalPos)
{
    if (!m_publishBtn)
        return;
    switch (phase) {
    case 0: {
        // Picked up: a little larger and lighter.
        m_dragging = true;
        m_originPoint = m_publishBtn->geometry().center();
        const QSize grown = m_publishBtn->size() * 1.1;
        QRect rect(QPoint(), grown);
        rect.moveCenter(m_originPoint);
        m_publishBtn->setGeometry(rect);
        auto* light = new QGraphicsOpacityEffect(m_publishBtn);
        light->setOpacity(0.7);
        m_publishBtn->setGraphicsEffect(light);
        break;
    }
    case 1: {
        QRect rect = m_publishBtn->geometry();
        rect.moveCenter(m_originPoint + (globalPos - m_startPoint));
        m_publishBtn->setGeometry(rect);
        break;
    }
    default: {
        m_dragging = false;
        const QPoint centre = m_publishBtn->geometry().center();
        QRect rect(QPoint(), QSizeF(62, 69.5).toSize());
        rect.moveCenter(centre);
        m_publishBtn->setGeometry(rect);
        m_publishBtn->setGraphicsEffect(nullptr);
        break;
    }
    }
}

TRQHttpApi& MCFriendViewController::api()
{
    if (!m_httpApi)
        m_httpApi = std::make_unique<TRQHttpApi>();
    return *m_httpApi;
}

PQTableView* MCFriendViewController::listAt(int index) const
{
    return index >= 0 && index < 4 ? m_lists[index].data() : nullptr;
}

// --- Appearance and the account link.

void MCFriendViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    AppState* app = AppState::shared();
    if (app)
        app->hideTabbar(false, false);
    if (!app || !app->loginState()) {
        presentLogin();
        return;
    }
    m_replyArr.clear();
    m_glArr.clear();
    m_hdArr.clear();
    m_tcArr.clear();
    createTableView();
    createSegement();
    // The forum copy's password comes from the credential store in its own time; judged without it,
    // a linked account would be registered again.
    const quint64 appearance = ++m_appearance;
    ForumProtocol::loadPasswords(this, [this, appearance] {
        if (appearance != m_appearance)
            return;
        if (ForumProtocol::isLinked()) {
            requestOnlyInfo();
            sendLists();
        } else {
            requestMyInfo();
        }
    });
}

void MCFriendViewController::presentLogin()
{
    AppState* app = AppState::shared();
    if (app)
        app->setBack(QString());
    auto* login = new MCLoginViewController;
    login->setPopViewContorller(QStringLiteral("MCFriendViewController"));
    login->setIsAdd(true);
    auto* nav = new platform::NavigationController(login);
    nav->setNavigationBarHidden(true);
    presentViewController(nav, true, [] {
        if (AppState* state = AppState::shared())
            state->changeTabbar(0);
    });
}

void MCFriendViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCFriendViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    ++m_appearance;
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, true);
    tearDownLists();
    m_replyArr.clear();
    m_glArr.clear();
    m_hdArr.clear();
    m_tcArr.clear();
}

void MCFriendViewController::sendLists()
{
    requestCarsSay(QStringLiteral("0"));
    reqestGlInfo(QStringLiteral("0"));
    reqestHdInfo(QStringLiteral("0"));
    reqesttcInfo(QStringLiteral("0"));
}

void MCFriendViewController::requestMyInfo()
{
    if (!m_myInfoVM)
        m_myInfoVM = new MCMyInfoViewModel(this);
    m_myInfoVM->getMyInfoRequest([this](const QString& result) {
        if (result != QLatin1String("YES"))
            return;
        m_myInfo = m_myInfoVM->myInfoReply();
        requestInfo();
    });
}

void MCFriendViewController::requestInfo()
{
    const QVariantMap fields{{QStringLiteral("nickName"), QString()},
                             {QStringLiteral("headImage"), m_myInfo.value(QStringLiteral("iconUrl")).toString()}};
    ForumProtocol::post(
        api(), QStringLiteral("regist"), ForumProtocol::Account::Login, fields,
        [this](const QVariantMap&) {
            if (AppState* app = AppState::shared())
                app->setIsRegister(true);
            m_replyArr.clear();
            m_glArr.clear();
            m_hdArr.clear();
            m_tcArr.clear();
            ForumProtocol::storeForumCopy();
            requestOnlyInfo();
            sendLists();
        },
        [this](const QString& message, const QString& code) {
            m_replyArr.clear();
            m_glArr.clear();
            m_hdArr.clear();
            m_tcArr.clear();
            if (message == QLatin1String("用户已存在") || code == QLatin1String("103")) {
                ForumProtocol::storeForumCopy();
                requestOnlyInfo1();
            }
        },
        {}, this);
}

void MCFriendViewController::requestOnlyInfo()
{
    ForumProtocol::post(
        api(), QStringLiteral("getBaseInfo"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("1")}},
        [this](const QVariantMap& reply) { m_infoDict = reply; },
        [this](const QString& message, const QString&) {
            AppState* app = AppState::shared();
            if (app && app->isRegister())
                ProgressToast::showError(message);
            else
                requestMyInfo();
        },
        {}, this);
}

void MCFriendViewController::requestOnlyInfo1()
{
    ForumProtocol::post(
        api(), QStringLiteral("getBaseInfo"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("1")}},
        [this](const QVariantMap& reply) {
            m_infoDict = reply;
            sendLists();
        },
        [](const QString&, const QString&) { WNTips::showSubmitTipView(QStringLiteral("账户出现问题,请联系客服")); },
        {}, this);
}

// --- Lists.

void MCFriendViewController::requestCarsSay(const QString& idText)
{
    ForumProtocol::post(
        api(), QStringLiteral("getFriendTopic"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), idText},
         {QStringLiteral("count"), QStringLiteral("10")},
         {QStringLiteral("subId"), idText},
         {QStringLiteral("subCount"), QStringLiteral("10")}},
        [this, idText](const QVariantMap& reply) {
            TopicPage::take(rowsOf(reply), idText, false, m_replyArr, m_moreID);
            if (PQTableView* list = listAt(CarsSay))
                list->reloadData();
            loadingIsCompleteToRefreshView(CarsSay, idText == QLatin1String("0"));
        },
        [this, idText](const QString&, const QString&) {
            loadingIsCompleteToRefreshView(CarsSay, idText == QLatin1String("0"));
        },
        [this, idText](const QString&) { loadingIsCompleteToRefreshView(CarsSay, idText == QLatin1String("0")); },
        this);
}

void MCFriendViewController::reqestGlInfo(const QString& idText)
{
    ForumProtocol::post(
        api(), QStringLiteral("getNewsList"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), idText}, {QStringLiteral("count"), QStringLiteral("10")}},
        [this, idText](const QVariantMap& reply) {
            m_glArr.clear();
            for (const QVariant& row : rowsOf(reply)) {
                MCGLModelFrame frame;
                frame.setModel(MCGLModel::makeGropeWithDict(row.toMap()));
                m_glArr.append(frame);
            }
            m_moreID1 = QString::number(m_glArr.size());
            if (PQTableView* list = listAt(Guides))
                list->reloadData();
            loadingIsCompleteToRefreshView(Guides, idText == QLatin1String("0"));
        },
        [this, idText](const QString&, const QString&) {
            loadingIsCompleteToRefreshView(Guides, idText == QLatin1String("0"));
        },
        [this, idText](const QString&) { loadingIsCompleteToRefreshView(Guides, idText == QLatin1String("0")); }, this);
}

void MCFriendViewController::reqestHdInfo(const QString&)
{
    ForumProtocol::post(
        api(), QStringLiteral("getNoticeList"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("10")}},
        [this](const QVariantMap& reply) {
            m_hdArr.clear();
            for (const QVariant& row : rowsOf(reply)) {
                MCHDModelFrame frame;
                frame.setModel(MCHDModel::makeGropeWithDict(row.toMap()));
                m_hdArr.append(frame);
            }
            if (PQTableView* list = listAt(Events))
                list->reloadData();
        },
        {}, {}, this);
}

void MCFriendViewController::reqesttcInfo(const QString& idText)
{
    ForumProtocol::post(
        api(), QStringLiteral("getComplaintList"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), idText}, {QStringLiteral("count"), QStringLiteral("10")}},
        [this, idText](const QVariantMap& reply) {
            m_tcArr.clear();
            for (const QVariant& row : rowsOf(reply)) {
                MCTCModelFrame frame;
                frame.setModel(MCTCModel::makeGropeWithDict(row.toMap()));
                m_tcArr.append(frame);
            }
            m_moreID2 = QString::number(m_tcArr.size());
            if (PQTableView* list = listAt(Complaints))
                list->reloadData();
            loadingIsCompleteToRefreshView(Complaints, idText == QLatin1String("0"));
        },
        [this, idText](const QString&, const QString&) {
            loadingIsCompleteToRefreshView(Complaints, idText == QLatin1String("0"));
        },
        [this, idText](const QString&) { loadingIsCompleteToRefreshView(Complaints, idText == QLatin1String("0")); },
        this);
}

// Ends the control of the list the request was for, whatever segment is shown now, also after a
// failure, so a pull never spins for good.
void MCFriendViewController::loadingIsCompleteToRefreshView(int list, bool reload)
{
    PQTableView* table = listAt(list);
    if (!table)
        return;
    platform::RefreshBaseView* control = reload ? static_cast<platform::RefreshBaseView*>(table->refreshView_header())
                                                : static_cast<platform::RefreshBaseView*>(table->refreshView_footer());
    table->isRefresh(true, control);
}

void MCFriendViewController::refreshViewBeginRefreshing(platform::RefreshBaseView* refreshView)
{
    const int index = g_selectedSegment;
    PQTableView* table = listAt(index);
    if (!table)
        return;
    const bool header = refreshView == table->refreshView_header();
    switch (index) {
    case CarsSay:
        requestCarsSay(header ? QStringLiteral("0") : m_moreID);
        break;
    case Guides:
        reqestGlInfo(header ? QStringLiteral("0") : m_moreID1);
        break;
    case Complaints:
        reqesttcInfo(header ? QStringLiteral("0") : m_moreID2);
        break;
    default:
        break;
    }
}

// --- Screen.

void MCFriendViewController::tearDownLists()
{
    for (auto& list : m_lists) {
        if (list) {
            list->freeRefreshView();
            list->setDataSource(nullptr);
            list->setDelegate(nullptr);
            list->deleteLater();
        }
        list = nullptr;
    }
}

void MCFriendViewController::createTableView()
{
    tearDownLists();
    const qreal W = platform::Screen::main().width();
    const qreal H = platform::Screen::main().height();
    for (int i = 0; i < 4; ++i) {
        auto* list = new PQTableView(platform::TableView::Style::Grouped, view());
        list->setGeometry(QRectF(0, 64, W, H - 108).toRect());
        list->setDataSource(this);
        list->setDelegate(this);
        list->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
        if (i != Events)
            list->hasRefreshViewWithHeader(true, true, this);
        list->setVisible(i == g_selectedSegment);
        m_lists[i] = list;
    }
}

void MCFriendViewController::createSegement()
{
    delete m_segment;
    // The button's own destructor still sends events; the filter must not see a half-destroyed button.
    if (m_publishBtn)
        m_publishBtn->removeEventFilter(this);
    delete m_publishBtn;
    const qreal W = platform::Screen::main().width();
    const qreal H = platform::Screen::main().height();
    m_segment = new platform::SegmentedControl(
        {QStringLiteral("车友圈"), QStringLiteral("攻略"), QStringLiteral("活动"), QStringLiteral("吐槽")}, view());
    m_segment->setGeometry(0, 64, view()->width() > 0 ? view()->width() : int(W), 40);
    m_segment->setBackgroundImage(platform::Image::named(QStringLiteral("小导航栏背景")));
    QFont font = platform::Font::system(16);
    font.setBold(true);
    m_segment->setTitleFont(font);
    m_segment->setTitleColors(QColor(210, 208, 193), Qt::white);
    m_segment->setSelectedSegmentIndex(g_selectedSegment);
    connect(m_segment, &platform::SegmentedControl::valueChanged, this, &MCFriendViewController::cchangeTableView);
    m_segment->show();
    m_segment->raise();

    m_publishBtn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(W - 67, H - 120, 62, 69.5), this,
        [this](platform::Button*) { changeToPublishController(); }, 0, QStringLiteral("发表"), view());
    m_publishBtn->installEventFilter(this);
    m_publishBtn->raise();
}

void MCFriendViewController::cchangeTableView(int index)
{
    for (int i = 0; i < 4; ++i) {
        if (m_lists[i])
            m_lists[i]->setVisible(i == index);
    }
    if (PQTableView* list = listAt(index))
        list->reloadData();
    g_selectedSegment = index;
    if (m_publishBtn)
        m_publishBtn->setBackgroundImage(
            platform::Image::named(index == Complaints ? QStringLiteral("吐槽") : QStringLiteral("发表")));
    if (m_segment) {
        m_segment->setSelectedSegmentIndex(index);
        m_segment->raise();
    }
    if (m_publishBtn)
        m_publishBtn->raise();
}

void MCFriendViewController::changeToPublishController()
{
    if (platform::ViewController* composer = ScreenRegistry::create(QString::fromLatin1(kComposers[g_selectedSegment])))
        pushOnNavigationController(composer);
}

// --- Table.

int MCFriendViewController::numberOfSections(platform::TableView* tableView)
{
    qsizetype count = 0;
    if (tableView == listAt(CarsSay))
        count = m_replyArr.size();
    else if (tableView == listAt(Guides))
        count = m_glArr.size();
    else if (tableView == listAt(Events))
        count = m_hdArr.size();
    else if (tableView == listAt(Complaints))
        count = m_tcArr.size();
    return int(qMax<qsizetype>(count, 1));
}

int MCFriendViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* MCFriendViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                       const platform::IndexPath& indexPath)
{
    const int section = indexPath.section;
    if (tableView == listAt(CarsSay)) {
        MCFamilyGroupCell* cell = MCFamilyGroupCell::cellWithTableView(tableView);
        if (section < m_replyArr.size()) {
            cell->setTag(section);
            cell->setDelegate(this);
            cell->setFamilyGroupFrame(m_replyArr[section]);
        }
        return cell;
    }
    if (tableView == listAt(Guides)) {
        MCGLCell* cell = MCGLCell::cellWithTableView(tableView);
        if (section < m_glArr.size())
            cell->setGlModelFrame(m_glArr[section]);
        return cell;
    }
    if (tableView == listAt(Events)) {
        MCHDCell* cell = MCHDCell::cellWithTableView(tableView);
        if (section < m_hdArr.size())
            cell->setHdModelFrame(m_hdArr[section]);
        return cell;
    }
    MCTCCell* cell = MCTCCell::cellWithTableView(tableView, indexPath);
    if (section < m_tcArr.size()) {
        cell->setTag(section);
        cell->setDelegate(this);
        cell->setTcModelFrame(m_tcArr[section]);
    }
    return cell;
}

qreal MCFriendViewController::heightForRowAtIndexPath(platform::TableView* tableView,
                                                      const platform::IndexPath& indexPath)
{
    const int section = indexPath.section;
    if (tableView == listAt(CarsSay) && section < m_replyArr.size())
        return m_replyArr[section].cellHeigh;
    if (tableView == listAt(Guides) && section < m_glArr.size())
        return m_glArr[section].cellHight;
    if (tableView == listAt(Events) && section < m_hdArr.size())
        return m_hdArr[section].cellHight;
    if (tableView == listAt(Complaints) && section < m_tcArr.size())
        return m_tcArr[section].cellHight;
    return 1;
}

qreal MCFriendViewController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == 0 ? 200 : 10;
}

qreal MCFriendViewController::heightForFooterInSection(platform::TableView*, int)
{
    return 10;
}

QWidget* MCFriendViewController::viewForHeaderInSection(platform::TableView* tableView, int section)
{
    if (section != 0)
        return new QWidget;
    if (tableView == listAt(CarsSay))
        return createHeader();
    const QString image = tableView == listAt(Guides) ? QStringLiteral("背景")
        : tableView == listAt(Events)                 ? QStringLiteral("背景1")
                                                      : QStringLiteral("背景2");
    auto* cover = new platform::ImageView(platform::Image::named(image));
    cover->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    cover->resize(int(platform::Screen::main().width()), 200);
    return cover;
}

QWidget* MCFriendViewController::viewForFooterInSection(platform::TableView*, int)
{
    return new QWidget;
}

QWidget* MCFriendViewController::createHeader()
{
    const qreal W = platform::Screen::main().width();
    // The head image and the fields lie on the cover but are not part of it, so a tap on them is
    // theirs alone.
    auto* header = new QWidget;
    header->resize(int(W), 200);
    auto* coverImage = new platform::ImageView(platform::Image::named(QStringLiteral("车友圈背景")), header);
    coverImage->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    coverImage->setGeometry(0, 0, int(W), 200);
    new platform::TapGestureRecognizer(coverImage, [this](platform::TapGestureRecognizer*) { changeToMySay(); });
    m_imgV = coverImage;
    QWidget* cover = header;

    const QRectF head(W / 2 - 40, 100 - 40, 80, 80);
    auto* headView = ComponentFactory::imageViewWithFrame(head, platform::Image::named(QStringLiteral("我的头像")),
                                                          cover);
    headView->setCornerRadius(40);
    const QString headImage = m_infoDict.value(QStringLiteral("headImage")).toString();
    if (!headImage.isEmpty())
        platform::ImageLoader::shared().setImage(headView, QUrl(ServerConfig::imageBaseUrl() + headImage),
                                                 platform::Image::named(QStringLiteral("我的头像")));
    new platform::TapGestureRecognizer(headView, [this](platform::TapGestureRecognizer*) { MySay(); });
    m_btn = headView;

    // The defaults are placeholders: they show while a field is empty and are never sent.
    m_nameLbl = new platform::TextField(cover);
    m_nameLbl->setGeometry(QRectF(head.right() + 2, head.top(), 120, 40).toRect());
    m_nameLbl->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Done);
    m_nameLbl->setDelegate(this);
    QFont nameFont = platform::Font::system(18);
    nameFont.setBold(true);
    m_nameLbl->setFont(nameFont);
    m_nameLbl->setTextColor(QColor(63, 37, 3, 102));
    m_nameLbl->setPlaceholderText(kNoNickName);
    m_nameLbl->setPlaceholderColor(QColor(63, 37, 3, 102));
    m_nameLbl->setFrame(false);
    m_nameLbl->setText(StringEncode::decodedOrEmpty(m_infoDict.value(QStringLiteral("nickName")).toString()));
    m_nameLbl->setProperty("tag", 20000);

    m_lbl = new platform::TextField(cover);
    m_lbl->setGeometry(QRectF(0, 200 - 40, W, 35).toRect());
    m_lbl->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Done);
    m_lbl->setDelegate(this);
    m_lbl->setAlignment(Qt::AlignCenter);
    m_lbl->setFont(platform::Font::system(18));
    m_lbl->setTextColor(Qt::white);
    m_lbl->setPlaceholderText(kNoMood);
    m_lbl->setPlaceholderColor(Qt::white);
    m_lbl->setFrame(false);
    m_lbl->setText(StringEncode::decodedOrEmpty(m_infoDict.value(QStringLiteral("mood")).toString()));
    m_lbl->setProperty("tag", 10000);
    return header;
}

// --- The head image.

void MCFriendViewController::changeToMySay()
{
    if (platform::ViewController* page = ScreenRegistry::create(QStringLiteral("MCMySayController")))
        pushOnNavigationController(page);
}

void MCFriendViewController::endHeadImageFlow()
{
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCFriendViewController::MySay()
{
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
    auto* sheet = new platform::ActionSheet(QStringLiteral("上传头像"), nullptr, QStringLiteral("取消"), QString(),
                                            {QStringLiteral("拍照"), QStringLiteral("选照片")});
    QPointer<MCFriendViewController> self(this);
    sheet->setClickedHandler([self](int index) {
        if (!self)
            return;
        if (index == 0)
            platform::Dispatch::after(self, 0.1, [self] { self->selectFromCamera(); });
        else if (index == 1)
            platform::Dispatch::after(self, 0.1, [self] { self->selectFromPhoto(); });
        else
            self->endHeadImageFlow();
    });
    sheet->showInView(view());
}

void MCFriendViewController::selectFromCamera()
{
    // Without a camera the picker keeps its own source, the album.
    if (!platform::Camera::isCameraAvailable()) {
        selectFromPhoto();
        return;
    }
    picked(platform::Camera::takePicture());
}

void MCFriendViewController::selectFromPhoto()
{
    auto* album = new platform::AlbumPicker(this);
    album->setMaximumNumberOfSelection(1);
    connect(album, &platform::AlbumPicker::didFinishPicking, this,
            [this](const QList<QImage>& images) { picked(images.value(0)); });
    connect(album, &platform::AlbumPicker::didCancel, this, &MCFriendViewController::endHeadImageFlow);
    album->show(view()->window());
}

void MCFriendViewController::picked(const QImage& image)
{
    const QImage scaled = image.isNull() ? QImage() : imageByScalingToMaxSize(image);
    if (scaled.isNull()) {
        endHeadImageFlow();
        return;
    }
    const qreal width = view()->width();
    auto* cropper = new platform::ImageCropper(scaled, QRectF(0, 100, width, width), 3);
    QPointer<MCFriendViewController> self(this);
    cropper->setFinishHandler([self](const QImage& result) {
        if (self)
            self->cropped(result);
    });
    cropper->setCancelHandler([self] {
        if (self)
            self->endHeadImageFlow();
    });
    presentViewController(cropper, true);
}

void MCFriendViewController::cropped(const QImage& image)
{
    endHeadImageFlow();
    if (m_btn)
        m_btn->setImage(QPixmap::fromImage(image));
    if (!m_uploadVM)
        m_uploadVM = new MCUploadImage(this);
    showHUDWithState(QString());
    QPointer<MCFriendViewController> self(this);
    m_uploadVM->uploadImage(image, [self](const QString& result) {
        if (!self)
            return;
        if (result == QLatin1String("YES")) {
            self->m_iconUrl = self->m_uploadVM->imagePath();
            self->commitIcon();
        } else {
            self->showErrorHUD(result);
        }
    });
}

void MCFriendViewController::commitIcon()
{
    showHUDWithState(QString());
    QPointer<MCFriendViewController> self(this);
    m_uploadVM->commitImageToCarSay(m_iconUrl, Session::phone(), Session::password(), [self](const QString& result) {
        if (!self)
            return;
        if (result == QLatin1String("YES")) {
            self->showHUDWithState(QStringLiteral("修改头像成功..."));
            self->hideHUD(true, 2);
        } else {
            self->showErrorHUD(result);
        }
    });
    hideHUD(true, 0);
}

QImage MCFriendViewController::imageByScalingToMaxSize(const QImage& sourceImage)
{
    constexpr int kMaxSide = 640;
    if (sourceImage.width() < kMaxSide)
        return sourceImage;
    const qreal w = sourceImage.width();
    const qreal h = sourceImage.height();
    const QSize target = w > h ? QSize(qRound(w * kMaxSide / h), kMaxSide) : QSize(kMaxSide, qRound(h * kMaxSide / w));
    return imageByScalingAndCroppingForSourceImage(sourceImage, target);
}

QImage MCFriendViewController::imageByScalingAndCroppingForSourceImage(const QImage& sourceImage,
                                                                       const QSize& targetSize)
{
    if (sourceImage.isNull() || targetSize.isEmpty())
        return {};
    const qreal scale = std::max(qreal(targetSize.width()) / sourceImage.width(),
                                 qreal(targetSize.height()) / sourceImage.height());
    const QSizeF drawn(sourceImage.width() * scale, sourceImage.height() * scale);
    QImage result(targetSize, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(
        QRectF(QPointF((targetSize.width() - drawn.width()) / 2, (targetSize.height() - drawn.height()) / 2), drawn),
        sourceImage);
    return result;
}

bool MCFriendViewController::textFieldShouldReturn(platform::TextField* textField)
{
    view()->setFocus();
    const QString value = StringEncode::encodeString(textField->text());
    if (!m_uploadVM)
        m_uploadVM = new MCUploadImage(this);
    showHUDWithState(QString());
    QPointer<MCFriendViewController> self(this);
    auto done = [self](const QString& result) {
        if (!self)
            return;
        if (result == QLatin1String("YES")) {
            self->showHUDWithState(QStringLiteral("修改成功..."));
            self->hideHUD(true, 2);
        } else {
            self->showErrorHUD(result);
        }
    };
    if (textField->property("tag").toInt() == 20000)
        m_uploadVM->commitNickNameToCarSay(value, Session::phone(), Session::password(), done);
    else
        m_uploadVM->commitMoodToCarSay(value, Session::phone(), Session::password(), done);
    return true;
}

// --- Likes and comments. Replies find their topic by id: the list may have been replaced meanwhile.

int MCFriendViewController::topicIndex(const QString& topicId) const
{
    for (int i = 0; i < m_replyArr.size(); ++i) {
        if (m_replyArr[i].familyGroup().topicid == topicId)
            return i;
    }
    return -1;
}

void MCFriendViewController::relayoutTopic(int index, const MCFamilyGroup& group)
{
    MCFamilyGroupFrame& frame = m_replyArr[index];
    frame.replysF.clear();
    frame.picturesF.clear();
    frame.setFamilyGroup(group);
    if (PQTableView* list = listAt(CarsSay))
        list->reloadSections({index});
}

void MCFriendViewController::appCellClickZanBtn(MCFamilyGroupCell* cell)
{
    if (!cell || cell->tag() < 0 || cell->tag() >= m_replyArr.size())
        return;
    const QString topicId = m_replyArr[cell->tag()].familyGroup().topicid;
    m_httpApi = std::make_unique<TRQHttpApi>();
    ForumProtocol::post(
        api(), QStringLiteral("putTopicAgree"), ForumProtocol::Account::Login, {{QStringLiteral("topicId"), topicId}},
        [this, topicId](const QVariantMap&) { initZanView(topicId); }, {}, {}, this);
}

void MCFriendViewController::initZanView(const QString& topicId)
{
    const int index = topicIndex(topicId);
    if (index < 0)
        return;
    MCFamilyGroup group = m_replyArr[index].familyGroup();
    group.agree = QString::number(group.agree.value_or(QString()).toInt() + 1);
    relayoutTopic(index, group);
}

void MCFriendViewController::appCellClickDownloadBtn(MCFamilyGroupCell* cell)
{
    if (!cell || m_replyInputView || cell->tag() < 0 || cell->tag() >= m_replyArr.size())
        return;
    const QString topicId = m_replyArr[cell->tag()].familyGroup().topicid;
    const QRect bounds = view()->rect();
    m_replyInputView = new MCReplyInputView(QRectF(0, bounds.top() + bounds.height() - 105, bounds.width(), 54),
                                            view());
    m_replyInputView->replyTag = cell->tag();
    QPointer<MCReplyInputView> bar = m_replyInputView;
    m_replyInputView->setContentSizeBlock([bar](const QSizeF& size) {
        if (!bar)
            return;
        const int bottom = bar->geometry().bottom();
        const int height = qMax(54, int(size.height()) + 20);
        bar->setGeometry(bar->x(), bottom - height + 1, bar->width(), height);
    });
    m_replyInputView->setReplyAddBlock([this, topicId](const QString& text, int) {
        if (topicIndex(topicId) < 0)
            return;
        m_httpApi = std::make_unique<TRQHttpApi>();
        ForumProtocol::post(
            api(), QStringLiteral("putTopicComment"), ForumProtocol::Account::Login,
            {{QStringLiteral("topicId"), topicId}, {QStringLiteral("comment"), StringEncode::encodeString(text)}},
            [this, topicId, text](const QVariantMap&) { sendConmentWith(topicId, text); }, {}, {}, this);
    });
}

QString MCFriendViewController::commentWriter() const
{
    if (m_nameLbl && !m_nameLbl->text().isEmpty())
        return m_nameLbl->text();
    const QString nickName = StringEncode::decodedOrEmpty(m_infoDict.value(QStringLiteral("nickName")).toString());
    if (!nickName.isEmpty())
        return nickName;
    QString phone = Session::phone();
    if (phone.size() == 11)
        phone.replace(3, 4, QStringLiteral("****"));
    return phone;
}

void MCFriendViewController::sendConmentWith(const QString& topicId, const QString& text)
{
    const int index = topicIndex(topicId);
    if (index < 0)
        return;
    MCFamilyGroup group = m_replyArr[index].familyGroup();
    // The row shows forum texts decoded, so the new line goes in the forum's form too.
    group.comments.append(QVariantMap{{QStringLiteral("comment"), StringEncode::encodeString(text)},
                                      {QStringLiteral("user"), StringEncode::encodeString(commentWriter())}});
    relayoutTopic(index, group);
}

void MCFriendViewController::ZanBtnTc(MCTCCell* cell)
{
    if (!cell || cell->tag() < 0 || cell->tag() >= m_tcArr.size())
        return;
    const QString id = m_tcArr[cell->tag()].model().num.toString();
    ForumProtocol::post(
        api(), QStringLiteral("putComplaintAgree"), ForumProtocol::Account::Forum, {{QStringLiteral("id"), id}},
        [this, id](const QVariantMap&) {
            ProgressToast::showSuccess(QStringLiteral("点赞成功"));
            for (MCTCModelFrame& frame : m_tcArr) {
                if (frame.model().num.toString() != id)
                    continue;
                MCTCModel model = frame.model();
                model.agree = QString::number(model.agree.toString().toInt() + 1);
                frame.setModel(model);
            }
            if (PQTableView* list = listAt(Complaints))
                list->reloadData();
        },
        {}, {}, this);
}
