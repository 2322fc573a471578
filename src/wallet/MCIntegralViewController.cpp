/*
 * Runs the points screen: a table whose header view carries a tip strip and the points figure,
 * with the records as rows. viewDidLoad builds the table and then calls retry, which starts two
 * independent requests on one shared view model, one for the totals and one for the first page of
 * records. Each reply copies what it needs from the view model into this controller and reloads
 * the table. Pulling the footer asks for further records, starting from the number of rows already
 * held. A failed list request swaps the table for the retry button, which starts over.
 */
#include "wallet/MCIntegralViewController.h"

#include "common/ComponentFactory.h"
#include "common/PQTableView.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "platform/Button.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewTag.h"
#include "wallet/MCIntegralView.h"
#include "wallet/MCMyWalletViewModel.h"
#include "wallet/MCWalletTipStrip.h"
#include "wallet/MMScoreModel.h"

#include <QLabel>
#include <QPointer>

namespace {

// Initialising this constant registers the class, so that ScreenRegistry::create can build it by
// name; the value itself is not read.
[[maybe_unused]] const bool registered = ScreenRegistry::add<MCIntegralViewController>("MCIntegralViewController");

const QColor kGrey(238, 239, 244);
const QColor kTextGrey = QColor::fromRgbF(0.6, 0.6, 0.6, 0.8);
const QColor kOrange(255, 161, 10);
// The rows of the records are queued for reuse; their labels are found again by tag.
const QString kRecordIdentifier = QStringLiteral("ScoreRecordCell");
constexpr int kScoreTag = 1;
constexpr int kTitleTag = 2;
constexpr int kTimeTag = 3;

// Stands in for figures that are missing from a reply or have not arrived yet, so a label never
// shows a unit without a number.
QString orZero(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace

MCIntegralViewController::MCIntegralViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCIntegralViewController::setButtonString()
{
    titleString = QStringLiteral("我的积分");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCIntegralViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCIntegralViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

// The order matters: the base class sets up the view first, creatTableView reads integralString
// for the first figure, and the replies that retry sets off use the table and the points view
// without checking them for null.
void MCIntegralViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    integralString = QStringLiteral("0");
    creatTableView();
    retry();
}

void MCIntegralViewController::creatTableView()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    tableView = new PQTableView(platform::TableView::Style::Plain);
    ComponentFactory::place(tableView, QRectF(0, 64, screen.width(), screen.height() - 64), view());
    tableView->setDataSource(this);
    tableView->setDelegate(this);
    platform::View::fillBackground(tableView, Qt::transparent);
    // The table gets no refresh header, only a footer, which is why refreshViewBeginRefreshing
    // answers to the footer alone.
    tableView->hasRefreshViewWithHeader(false, true, this);
    tableView->setShowsVerticalScrollIndicator(false);
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);

    // A button with an empty handler serves as plain text for the empty list. It is a child of the
    // table, so it vanishes with the table when a request fails.
    noBtn = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF((screen.width() - 200) / 2, (screen.height() - 64) / 2 - 60, 200, 20),
        this, [](platform::Button*) {}, tableView);
    noBtn->hide();

    auto* header = new platform::View;
    header->resize(int(screen.width()), 145);
    platform::View::fillBackground(header, Qt::transparent);
    new MCWalletTipStrip(
        QRectF(0, 0, screen.width(), 35), QStringLiteral("积分说明"),
        {Qt::transparent, kTextGrey, kGrey, 9.75, 37.5, 0}, [this] { event(); }, header);
    integralView = new MCIntegralView;
    ComponentFactory::place(integralView, QRectF(0, 36, screen.width(), 110), header);
    integralView->creatUI(integralString);
    tableView->setTableHeaderView(header);
    tableView->show();
}

void MCIntegralViewController::retry()
{
    // A failed page hides the list, so the retry button brings back the summary and the first page.
    showHUDWithState(QStringLiteral("正在获取..."));
    request();
    // Zero asks for the first page again; a later footer pull counts on from whatever that reply
    // brings.
    maxID = 0;
    queryListRequest(0, kPageSize, false);
}

// Fetches the current and the collected points. The reply is "YES" on success and otherwise the
// text to show as an error, in which case the old figures stay.
void MCIntegralViewController::request()
{
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    // The reply can arrive after the screen is gone; the QPointer is null by then and the callback
    // returns before touching any member.
    QPointer<MCIntegralViewController> self(this);
    myWalletViewModel->getIntegralRequest([self](const QString& result) {
        if (!self)
            return;
        if (result != QLatin1String("YES")) {
            self->showErrorHUD(result);
            return;
        }
        self->integralString = orZero(self->myWalletViewModel->currentScore.value_or(QString()));
        self->historyIntegralString = self->myWalletViewModel->totalScore.value_or(QString());
        self->integralView->setIntegral(self->integralString);
        // The collected points are drawn by viewForHeaderInSection, so the table has to reload to
        // show them; the current points sit in the table's header view and are set directly above.
        self->tableView->reloadData();
        self->hideHUD(true, 0);
    });
}

// Fetches records from position maxId on, with increment telling the view model whether this
// continues the list. Unlike request, a failure here takes the table away, even if it already held
// rows.
void MCIntegralViewController::queryListRequest(qint64 maxId, qint64 count, bool increment)
{
    if (!myWalletViewModel)
        myWalletViewModel = new MCMyWalletViewModel(this);
    QPointer<MCIntegralViewController> self(this);
    myWalletViewModel->listScoreCount(QString::number(count), QString::number(maxId), increment, QStringLiteral("0"),
                                      [self](const QString& result) {
                                          if (!self)
                                              return;
                                          if (result == QLatin1String("YES")) {
                                              // The view model's whole list replaces the local
                                              // copy, nothing is appended here. maxID then follows
                                              // its size: after a first page of 10 records it is
                                              // 10, and the next footer pull asks from 10.
                                              self->dataArray = self->myWalletViewModel->scoreListArray;
                                              self->maxID = self->dataArray.size();
                                              self->tableView->reloadData();
                                              self->tableView->show();
                                              self->failedButton->hide();
                                              if (self->dataArray.isEmpty()) {
                                                  self->noBtn->setTitle(QStringLiteral("没有历史记录"));
                                                  self->noBtn->setTitleColor(Qt::lightGray);
                                                  self->noBtn->show();
                                              } else {
                                                  self->noBtn->hide();
                                              }
                                          } else {
                                              // dataArray and maxID keep their values on failure,
                                              // but retry resets maxID before asking again, so
                                              // loading restarts at the first page and does not
                                              // resume.
                                              self->tableView->hide();
                                              self->failedButton->setTitle(QStringLiteral("联网失败，点击重试"));
                                              self->failedButton->show();
                                              self->failedButton->raise();
                                          }
                                          self->hideHUD(true, 0);
                                      });
}

void MCIntegralViewController::refreshViewBeginRefreshing(platform::RefreshBaseView* control)
{
    if (control == tableView->refreshView_footer()) {
        queryListRequest(maxID, kPageSize, true);
        tableView->isRefresh(true, control);
    }
}

// Opens the explanation screen from the tip strip. It takes no argument, so it does not override
// QObject::event, which receives a QEvent.
void MCIntegralViewController::event()
{
    pushOnNavigationController(ScreenRegistry::create(QStringLiteral("MCWodeJFViewController")), true);
}

int MCIntegralViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(dataArray.size());
}

QWidget* MCIntegralViewController::viewForHeaderInSection(platform::TableView*, int)
{
    const qreal width = platform::Screen::main().width();
    auto* header = new platform::View;
    header->resize(int(width), 33);
    platform::View::fillBackground(header, Qt::white);
    // The line starts at 31.5 and is 1 high, so it ends at 32.5, the height that
    // heightForHeaderInSection reports.
    platform::View::fillBackground(ComponentFactory::viewWithFrame(QRectF(0, 31.5, width, 1), header), kGrey);
    ComponentFactory::labelWithFrame(QRectF(17, 0, width, 32.5), kTextGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                     platform::Font::system(14), QStringLiteral("积分记录"), header);
    ComponentFactory::labelWithFrame(QRectF(0, 0, width - 17, 32.5), Qt::black, Qt::AlignRight | Qt::AlignVCenter,
                                     platform::Font::system(14),
                                     QStringLiteral("历史积分：%1分").arg(orZero(historyIntegralString)), header);
    return header;
}

// Fills one record row. A new cell gets its labels and foot line once; the texts and the frames
// that depend on them are set on every call, because a reused cell still carries another record's
// values.
platform::TableViewCell* MCIntegralViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                         const platform::IndexPath& indexPath)
{
    const qreal width = platform::Screen::main().width();
    const QFont font = platform::Font::system(18);
    auto* cell = table->dequeueReusableCell<platform::TableViewCell>(kRecordIdentifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kRecordIdentifier);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
        QWidget* content = cell->contentView();
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(0, 0, width - 17, 60), kOrange,
                                                          Qt::AlignRight | Qt::AlignVCenter, font, QString(), content),
                         kScoreTag);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(), Qt::black, Qt::AlignLeft | Qt::AlignTop, font,
                                                          QString(), content),
                         kTitleTag);
        platform::setTag(ComponentFactory::labelWithFrame(QRectF(), kTextGrey, Qt::AlignLeft | Qt::AlignVCenter,
                                                          platform::Font::system(14), QString(), content),
                         kTimeTag);
        platform::View::fillBackground(ComponentFactory::viewWithFrame(QRectF(0, 59, width, 1), content), kGrey);
    }
    // An index past the end gives an invalid QVariant and so an empty map, not an out-of-range
    // access.
    const MMScoreModel model(dataArray.value(indexPath.row).toMap());
    QWidget* content = cell->contentView();
    // The row is 60 high: the title keeps one line, ending in "…" before the points, and the time
    // stays above the row's foot line.
    const qreal scoreWidth = StringAdditions::measureTextSize(model.scoreString, font, width).width();
    qobject_cast<QLabel*>(platform::viewWithTag(content, kScoreTag))->setText(model.scoreString);
    const QSizeF title = StringAdditions::measureTextSize(model.titleString, font, width - 17);
    // One character gives the height of a single line; the title's own measured height could cover
    // several lines if it is long.
    const qreal titleHeight = StringAdditions::measureTextSize(QStringLiteral("积"), font, width).height();
    auto* titleLabel = qobject_cast<QLabel*>(platform::viewWithTag(content, kTitleTag));
    // Taken off the width are the left margin 17, the points, a gap of 10 and the right margin 17.
    // At a width of 375 with points 50 wide, the title gets at most 281.
    titleLabel->setGeometry(
        QRectF(17, 11, qMin(title.width(), width - 17 - scoreWidth - 10 - 17), titleHeight).toRect());
    titleLabel->setText(model.titleString);
    auto* time = qobject_cast<QLabel*>(platform::viewWithTag(content, kTimeTag));
    // The cap is 43, so the time ends at 57, 2 above the line at 59. A title 20 high puts the time
    // at 41; one 25 high would give 46 and is held at 43.
    time->setGeometry(QRectF(17, qMin(11 + titleHeight + 10, 59 - 14 - 2.0), width, 14).toRect());
    time->setText(model.timeString);
    return cell;
}
