/*
 * Shows the user's forum profile above a paged list of the user's topics. viewWillAppear sends
 * three independent requests, whose replies go to m_infoDict, m_broseDict and m_replyArr and then
 * reload the table. The table calls back into this class for its sections, heights and views, so a
 * reload is what brings new data to the screen. Paging runs on ids kept as text: "0" asks for the
 * first page, m_moreID for the one that follows. A page request carries its id on to
 * endRefreshing, which uses it to pick the pull indicator to stop.
 */
#include "community/MCMySayController.h"

#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/PQTableView.h"
#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "community/ForumProtocol.h"
#include "community/MCButtonTheDay.h"
#include "community/MCFamilyGroupCell.h"
#include "community/TopicPage.h"
#include "net/ServerConfig.h"
#include "net/TRQHttpApi.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableViewHeaderFooterView.h"
#include "platform/View.h"

#include <QUrl>

namespace {

// Runs during static initialisation and enters the class under this string, the kind of key
// changeToPublishController passes to ScreenRegistry::create. Nothing reads the constant
// afterwards, hence maybe_unused.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMySayController>("MCMySayController");

const QString kNoNickName = QStringLiteral("未设置昵称");
const QString kNoMood = QStringLiteral("未发表心情");
// One identifier serves headers and footers alike, since both are the same plain gap.
const QString kGapIdentifier = QStringLiteral("TopicGap");

// The decoded forum text, or the default when it is absent or decodes to nothing.
QString shown(const QVariantMap& dict, const QString& key, const QString& fallback)
{
    const QString decoded = StringEncode::decodedOrEmpty(dict.value(key).toString());
    return decoded.isEmpty() ? fallback : decoded;
}

} // namespace

MCMySayController::MCMySayController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCMySayController::~MCMySayController()
{
    // The table is created on the view, not on this object, so it can still exist while the
    // controller is being destroyed. Its data source and delegate are cleared here because a table
    // that kept them could call into a half-destroyed object. The QPointer is null if the table
    // went first.
    if (m_myringView) {
        m_myringView->freeRefreshView();
        m_myringView->setDataSource(nullptr);
        m_myringView->setDelegate(nullptr);
    }
}

void MCMySayController::setButtonString()
{
    titleString = QStringLiteral("我的动态");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

TRQHttpApi& MCMySayController::api()
{
    // Built on first use and then kept, so the three requests share one TRQHttpApi that goes away
    // with the controller.
    if (!m_api)
        m_api = std::make_unique<TRQHttpApi>();
    return *m_api;
}

void MCMySayController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    platform::View::fillBackground(view(), QColor(238, 239, 244));
    // Emptied before the table exists: its first callbacks then find no topics and lay out the
    // single section that carries the profile header with its default texts.
    m_infoDict.clear();
    m_broseDict.clear();
    m_replyArr.clear();
    createTableView();
}

void MCMySayController::createTableView()
{
    const qreal W = platform::Screen::main().width();
    const qreal H = platform::Screen::main().height();
    m_myringView = new PQTableView(platform::TableView::Style::Grouped, view());
    // Leaves 64 free at the top and fills the rest: on a 320 by 568 screen the list is 504 high.
    m_myringView->setGeometry(QRectF(0, 64, W, H - 64).toRect());
    m_myringView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    m_myringView->hasRefreshViewWithHeader(true, true, this);
    m_myringView->setDataSource(this);
    m_myringView->setDelegate(this);
    m_myringView->show();

    // A child of the view beside the table, not inside it, so it stays in place while the list
    // scrolls. It ends 5 from the right edge (67 - 62) and 6.5 from the bottom (76 - 69.5), over
    // the table's area, which is why it is raised.
    m_publishBtn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(W - 67, H - 76, 62, 69.5), this,
        [this](platform::Button*) { changeToPublishController(); }, 0, QStringLiteral("发表"), view());
    m_publishBtn->raise();
}

void MCMySayController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // Sent at each appearance, so coming back from the composer fetches the first page again. The
    // replies may arrive in any order, as they write to different members and each reloads the
    // table.
    requestOnlyInfo();
    requestCarsSay(QStringLiteral("0"));
    requestTheDayIfo();
}

void MCMySayController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (m_myringView)
        m_myringView->reloadData();
    // viewWillDisappear undoes this with the opposite first argument, so the two calls have to
    // stay paired.
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
}

void MCMySayController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCMySayController::changeToPublishController()
{
    // The composer is built by its registered name, which spares this code its header. A null
    // result pushes nothing.
    if (platform::ViewController* composer = ScreenRegistry::create(QStringLiteral("MCPublishController")))
        pushOnNavigationController(composer);
}

// --- Requests. Failures show nothing and change nothing.

void MCMySayController::requestOnlyInfo()
{
    ForumProtocol::post(
        api(), QStringLiteral("getBaseInfo"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), QStringLiteral("0")}, {QStringLiteral("count"), QStringLiteral("1")}},
        [this](const QVariantMap& reply) {
            // The reply is kept whole. createHeader picks nickName, mood and headImage out of it
            // when the reload asks for the header.
            m_infoDict = reply;
            if (m_myringView)
                m_myringView->reloadData();
        },
        {}, {}, this);
}

void MCMySayController::requestTheDayIfo()
{
    ForumProtocol::post(
        api(), QStringLiteral("getBrowse"), ForumProtocol::Account::Forum, {},
        [this](const QVariantMap& reply) {
            // createHeader reads pageView and browse from this map, so the counters change with
            // the reload.
            m_broseDict = reply;
            if (m_myringView)
                m_myringView->reloadData();
        },
        {}, {}, this);
}

void MCMySayController::requestCarsSay(const QString& idText)
{
    // The handlers hold their own copy of idText. The argument may be a reference to m_moreID,
    // which can differ by the time the reply arrives, and they need the id that was asked for.
    ForumProtocol::post(
        api(), QStringLiteral("getFriendTopicByName"), ForumProtocol::Account::Forum,
        {{QStringLiteral("id"), idText},
         {QStringLiteral("count"), QStringLiteral("10")},
         {QStringLiteral("subId"), QStringLiteral("0")},
         {QStringLiteral("subCount"), QStringLiteral("10")}},
        [this, idText](const QVariantMap& reply) {
            // Only the user's own topics: no comment or like buttons.
            TopicPage::take(reply.value(QStringLiteral("datas")).toList(), idText, true, m_replyArr, m_moreID);
            if (m_myringView)
                m_myringView->reloadData();
            endRefreshing(idText);
        },
        // A failure keeps the rows but ends the pull, which would spin for good otherwise.
        [this, idText](const QString&, const QString&) { endRefreshing(idText); },
        [this, idText](const QString&) { endRefreshing(idText); }, this);
}

void MCMySayController::endRefreshing(const QString& idText)
{
    if (!m_myringView)
        return;
    // The id tells the direction: "0" was a load of the first page and belongs to the header, any
    // other id to the footer.
    if (idText == QLatin1String("0"))
        m_myringView->isRefresh(true, m_myringView->refreshView_header());
    else
        m_myringView->isRefresh(true, m_myringView->refreshView_footer());
}

void MCMySayController::refreshViewBeginRefreshing(platform::RefreshBaseView* refreshView)
{
    if (!m_myringView)
        return;
    // Pulling down starts over at the first page, pulling up continues from m_moreID. A refresh
    // view that is neither of the two is ignored.
    if (refreshView == m_myringView->refreshView_header())
        requestCarsSay(QStringLiteral("0"));
    else if (refreshView == m_myringView->refreshView_footer())
        requestCarsSay(m_moreID);
}

// --- List.

int MCMySayController::numberOfSections(platform::TableView*)
{
    // One section per topic but at least one, because the profile is the header of section 0 and
    // has to show without topics too. Three topics give 3 sections, none gives 1.
    return int(qMax<qsizetype>(m_replyArr.size(), 1));
}

int MCMySayController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* MCMySayController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                  const platform::IndexPath& indexPath)
{
    MCFamilyGroupCell* cell = MCFamilyGroupCell::cellWithTableView(tableView);
    // Not met by the single section of an empty list: that cell is returned without a topic, and
    // heightForRowAtIndexPath gives it 0.5. The tag holds the topic's index in m_replyArr, which
    // equals the section.
    if (indexPath.section < m_replyArr.size()) {
        cell->setTag(indexPath.section);
        cell->setDelegate(this);
        cell->setFamilyGroupFrame(m_replyArr[indexPath.section]);
    }
    return cell;
}

qreal MCMySayController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (m_replyArr.isEmpty())
        return 0.5;
    // The height was already worked out in the topic's frame. The bounds test keeps a section past
    // the end from indexing outside the list.
    return indexPath.section < m_replyArr.size() ? m_replyArr[indexPath.section].cellHeigh : 0.5;
}

qreal MCMySayController::heightForHeaderInSection(platform::TableView*, int section)
{
    // The 200 has to match the height createHeader gives the cover. Between two topics a footer of
    // 10 and a header of 10 add up to 20.
    return section == 0 ? 200 : 10;
}

qreal MCMySayController::heightForFooterInSection(platform::TableView*, int)
{
    return 10;
}

QWidget* MCMySayController::viewForHeaderInSection(platform::TableView* tableView, int section)
{
    return section == 0 ? createHeader() : gap(tableView);
}

QWidget* MCMySayController::viewForFooterInSection(platform::TableView* tableView, int)
{
    return gap(tableView);
}

QWidget* MCMySayController::gap(platform::TableView* tableView)
{
    // Every topic has a gap above and below it: they are queued for reuse as the topics are.
    return tableView->plainHeaderFooterView(kGapIdentifier);
}

QWidget* MCMySayController::createHeader()
{
    // Each call builds a new cover from the two maps, with default texts while a reply is still
    // out. The members then point to the newest header's parts. Those parts are descendants of the
    // cover and are deleted with it, which sets the QPointers to null.
    const qreal W = platform::Screen::main().width();
    auto* cover = new platform::ImageView(platform::Image::named(QStringLiteral("我的动态背景")));
    cover->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    cover->resize(int(W), 200);
    m_imgV = cover;

    // A square centred across the width, made round by a radius of half its side. At W = 320 it
    // spans x 120 to 200 and y 60 to 140, which leaves 20 above the mood bar.
    const QRectF head(W / 2 - 40, 60, 80, 80);
    m_btn = ComponentFactory::imageViewWithFrame(head, platform::Image::named(QStringLiteral("我的头像")), cover);
    m_btn->setCornerRadius(40);
    const QString headImage = m_infoDict.value(QStringLiteral("headImage")).toString();
    // headImage is appended to the image base URL. Without one, the bundled picture set above
    // stays.
    if (!headImage.isEmpty())
        platform::ImageLoader::shared().setImage(m_btn, QUrl(ServerConfig::imageBaseUrl() + headImage),
                                                 platform::Image::named(QStringLiteral("我的头像")));

    QFont nameFont = platform::Font::system(18);
    nameFont.setBold(true);
    m_nameLbl = ComponentFactory::labelWithFrame(QRectF(head.right() + 2, head.top(), 120, 40), QColor(63, 37, 3, 102),
                                                 Qt::AlignLeft | Qt::AlignVCenter, nameFont,
                                                 shown(m_infoDict, QStringLiteral("nickName"), kNoNickName), cover);
    m_nameLbl->setProperty("tag", 20000);

    // Covers the last 40 of the cover's 200. The mood label is a child of this bar, so its own
    // frame starts at 0.
    auto* moodBar = ComponentFactory::viewWithFrame(QRectF(0, 160, W, 40), cover);
    platform::View::fillBackground(moodBar, QColor(0, 0, 0, 77));
    m_lbl = ComponentFactory::labelWithFrame(QRectF(0, 0, W, 40), QColor(255, 255, 255, 77), Qt::AlignCenter,
                                             platform::Font::system(18),
                                             shown(m_infoDict, QStringLiteral("mood"), kNoMood), moodBar);
    m_lbl->setProperty("tag", 10000);

    m_theDay = new MCButtonTheDay(cover);
    // Stops 20 short of the head picture: at W = 320 the centre is 160, so the width is 100 and
    // the picture begins at 120.
    m_theDay->setGeometry(QRectF(0, 30, head.center().x() - 60, 60).toRect());
    m_theDay->theDay()->setText(MCButtonTheDay::countText(m_broseDict.value(QStringLiteral("pageView"))));
    m_theDay->totalNumer()->setText(MCButtonTheDay::countText(m_broseDict.value(QStringLiteral("browse"))));
    return cover;
}
