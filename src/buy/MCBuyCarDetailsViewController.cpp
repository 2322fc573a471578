/*
 * Keeps a list of recommended cars current under the summary of one buy request. Requests from the
 * first showing, from retry and from the timer meet in queryListRequest, whose callback copies the
 * view model's results into m_dataArray and recommendModel and reloads the table. The table
 * methods read only those two, and treat an empty m_dataArray as a single placeholder row. The
 * one-second timer also refreshes the summary, so buyCarModel has to be set before the view loads.
 */
#include "buy/MCBuyCarDetailsViewController.h"

#include "buy/MCBuyCarListView.h"
#include "buy/MCBuyCarViewModel.h"
#include "buy/MCRecommendTableViewCell.h"
#include "buy/MCRecommendView.h"
#include "buy/MMBuyCarRecommend.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "common/AttributedText.h"
#include "common/ComponentFactory.h"
#include "common/WNTips.h"
#include "platform/Font.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/RepeatingTimer.h"
#include "platform/Screen.h"
#include "platform/TableViewCell.h"

namespace {

const QColor kGround(238, 239, 244);
const QColor kScreenGround(247, 247, 248);
const QColor kGrey(153, 153, 153, 204);
const QColor kOrange(255, 161, 10);
// The summary on top and the counts line: what the placeholder row leaves of the screen.
constexpr qreal kAboveRows = 165;

} // namespace

MCBuyCarDetailsViewController::MCBuyCarDetailsViewController(QObject* parent)
    : PagedListViewController(parent)
{
}

void MCBuyCarDetailsViewController::setButtonString()
{
    PagedListViewController::setButtonString();
    titleString = QStringLiteral("推荐详情");
    // Cleared after the base call, so that no right-hand image set there remains.
    rightImageString.clear();
}

void MCBuyCarDetailsViewController::setRightBarButtionItemEnabled()
{
    // Both buttons are enabled unconditionally, without asking the base class.
    leftButton->setEnabled(true);
    rightButton->setEnabled(true);
}

void MCBuyCarDetailsViewController::setRightBarButtionItemHidden()
{
    leftButton->show();
    rightButton->show();
}

void MCBuyCarDetailsViewController::viewDidLoad()
{
    PagedListViewController::viewDidLoad();
    creatFaildUI();
    const QSizeF screen = platform::Screen::main().bounds().size();
    const qreal W = screen.width();
    m_maxID = 0;
    sCounter = 0;

    creatListTable(platform::TableView::Style::Plain, QRectF(0, 64, W, screen.height() - 64));
    // Stays hidden until the first successful reply, so the placeholder row is not shown before
    // the server has answered.
    m_tableView->hide();

    m_buyCarListView = new MCBuyCarListView;
    m_buyCarListView->creatUI(buyCarModel);
    m_buyCarListView->nextImageView()->hide();
    m_tableView->setTableHeaderView(m_buyCarListView);

    // Started last, because each tick uses m_buyCarListView without a null check. The first
    // request is not sent here but by viewWillAppear.
    dateTimer->start(1, [this] { timeFireMethod(); });
}

void MCBuyCarDetailsViewController::viewWillAppear(bool animated)
{
    PagedListViewController::viewWillAppear(animated);
    retry();
    // viewDidLoad has already started the timer on the first showing; this restarts it on a later
    // one if it was stopped meanwhile.
    if (!dateTimer->isActive())
        dateTimer->start(1, [this] { timeFireMethod(); });
}

void MCBuyCarDetailsViewController::retry()
{
    // The overlay goes up before the request, as the request's callback is what takes it down.
    showHUDWithState(QString());
    request();
}

void MCBuyCarDetailsViewController::request()
{
    queryListRequest(0, kPageSize, false);
}

void MCBuyCarDetailsViewController::queryListRequest(qint64 id, qint64 count, bool increment)
{
    // Made on the first request and kept for the later ones, since the callback reads its results
    // from it.
    if (!buyCarViewModel)
        buyCarViewModel = new MCBuyCarViewModel(this);
    buyCarViewModel->recommendListWithcountNumber(QString::number(count), QString::number(id), increment,
                                                  buyCarModel.buyGUID(), [this, increment](const QString& result) {
                                                      if (result == QLatin1String("YES")) {
                                                          // The array is replaced, not appended to, so after a
                                                          // further page the view model must hold the earlier
                                                          // cards as well.
                                                          m_dataArray = buyCarViewModel->recommendArray();
                                                          recommendModel = buyCarViewModel->buyCarRecommendModel();
                                                          // Holds the number of cards now in the list, not an
                                                          // identifier taken from one of them.
                                                          m_maxID = m_dataArray.size();
                                                          m_tableView->reloadData();
                                                          m_tableView->show();
                                                          failedButton->hide();
                                                      } else if (!increment) {
                                                          // Reached by the first page and the periodic reload,
                                                          // which both pass false for increment; a further
                                                          // page passes true and leaves the screen as it is.
                                                          showRetryButton(kFailedTitle);
                                                      }
                                                      // Runs on success and on failure alike, so the
                                                      // overlay cannot outlast the answer.
                                                      hideHUD(true, 0);
                                                  });
}

void MCBuyCarDetailsViewController::timeFireMethod()
{
    m_buyCarListView->refeshView(buyCarModel);
    ++sCounter;
    // The counter is raised before the test, so the first reload comes at tick 10 and not at once.
    // If a request is under way at that tick, the reload is dropped rather than delayed, and the
    // next chance is tick 20.
    if (!netting && sCounter % kReloadTicks == 0)
        queryListRequest(0, kReloadSize, false);
}

qreal MCBuyCarDetailsViewController::placeholderHeight() const
{
    return platform::Screen::main().height() - kAboveRows;
}

int MCBuyCarDetailsViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // An empty list still has one row, which carries the placeholder. The height, cell and tap
    // methods make the same emptiness test and must keep doing so, or they would look for a car
    // that is not there.
    return m_dataArray.isEmpty() ? 1 : int(m_dataArray.size());
}

qreal MCBuyCarDetailsViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (m_dataArray.isEmpty())
        return placeholderHeight();
    // The height is worked out from the row's data before any card exists, so it has to agree with
    // the height creatUIT returns for the same data.
    return MCRecommendView::heightFor(MMBuyCarRecommend::initModelWithDic(m_dataArray.value(indexPath.row).toMap()));
}

qreal MCBuyCarDetailsViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return kHeaderHeight;
}

QWidget* MCBuyCarDetailsViewController::viewForHeaderInSection(platform::TableView*, int)
{
    const qreal W = platform::Screen::main().width();
    auto* header = new platform::View;
    header->setBackgroundColor(kScreenGround);
    // The separator fills the bottom of the header: 31.5 plus 1 is kHeaderHeight.
    ComponentFactory::viewWithFrame(QRectF(0, 31.5, W, 1), header)->setBackgroundColor(kGround);
    const QFont font = platform::Font::system(14);
    platform::Label* headerLabel = ComponentFactory::labelWithFrame(
        QRectF(17, 0, W - 17, kHeaderHeight), kGrey, Qt::AlignLeft | Qt::AlignVCenter, font, QString(), header);
    if (m_dataArray.isEmpty()) {
        headerLabel->setText(QStringLiteral("暂无商家推荐，请耐心等待"));
    } else {
        // The 3 and the 2 are the places where the counts go into the two texts. With 12
        // recommended and 5 unopened the line reads "已推荐12辆车，其中5辆待查看", so a new wording needs new
        // positions.
        WNTips::generateTypographyOfGeneralStr1(QStringLiteral("已推荐辆车，"), 3, recommendModel.totalCount(), Qt::red,
                                                QStringLiteral("其中辆待查看"), 2, recommendModel.unReadCount(),
                                                Qt::red, font)
            .applyTo(headerLabel);
    }
    return header;
}

platform::TableViewCell* MCBuyCarDetailsViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                              const platform::IndexPath& indexPath)
{
    const qreal W = platform::Screen::main().width();
    if (m_dataArray.isEmpty()) {
        auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QString());
        cell->setBackgroundColor(kGround);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        // Takes the same value as the row height, so the white area fills the row. On a screen 645
        // high it is 480, which puts the two lines at 160 and 186 with a gap of 10 between them.
        const qreal h = placeholderHeight();
        platform::View* blank = ComponentFactory::viewWithFrame(QRectF(0, 0, W, h), cell->contentView());
        blank->setBackgroundColor(Qt::white);
        const QFont font = platform::Font::system(16);
        ComponentFactory::labelWithFrame(QRectF(0, h / 3, W, 16), kOrange, Qt::AlignCenter, font,
                                         QStringLiteral("买车信息已发出"), blank);
        ComponentFactory::labelWithFrame(QRectF(0, h / 3 + 26, W, 16), kOrange, Qt::AlignCenter, font,
                                         QStringLiteral("%1个商家将为您推荐").arg(recommendModel.businessCount()),
                                         blank);
        return cell;
    }
    MCRecommendTableViewCell* cell = MCRecommendTableViewCell::cellWithTableView(table);
    // The card is filled first because its height is known only from the result, and its geometry
    // needs that height.
    const double height = cell->card()->creatUIT(
        MMBuyCarRecommend::initModelWithDic(m_dataArray.value(indexPath.row).toMap()));
    cell->card()->setGeometry(QRectF(0, 0, W, height).toRect());
    return cell;
}

void MCBuyCarDetailsViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, false);
    // The placeholder row can be tapped too; without this return it would open a detail page for
    // an empty recommendation.
    if (m_dataArray.isEmpty())
        return;
    const MMBuyCarRecommend recommend = MMBuyCarRecommend::initModelWithDic(m_dataArray.value(indexPath.row).toMap());
    auto* detail = new MCCheliangGaikuangCon;
    // The page is given the car, the recommendation it came from and the read mark before it is
    // pushed.
    detail->setCarGUID(recommend.guid());
    detail->setSugees(recommend.suggestId());
    detail->setReadStr(QStringLiteral("1"));
    pushOnNavigationController(detail);
}
