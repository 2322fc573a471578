/*
 * Lists the models of one brand and series and saves the one tapped. viewDidLoad sends the
 * request; its reply fills seriesListArray and only then creates the table. A tap stores the whole
 * choice under "CARTYPE" and goes back past the pickers to the screen that opened them. The result
 * travels through the stored defaults, not through a signal.
 */
#include "pickers/MCSelectSeriesViewController.h"

#include "common/ComponentFactory.h"
#include "common/WNTips.h"
#include "pickers/MCPickerRowCell.h"
#include "pickers/MCVehicleDataRequest.h"
#include "platform/Font.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"

namespace {

// The opener sits below the brand picker, the series list and this screen.
constexpr int kScreensAboveOpener = 3;

} // namespace

MCSelectSeriesViewController::MCSelectSeriesViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCSelectSeriesViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("选择年款与排量");
}

void MCSelectSeriesViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
}

void MCSelectSeriesViewController::setRightBarButtionItemHidden()
{
    // Choosing does not depend on this button: a row tap saves and leaves by itself.
    rightButton->hide();
}

void MCSelectSeriesViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // -1 stands for no row chosen; rightBarButton tests for it.
    numberRight = -1;
    requestCarList();
    setNavBar();
}

void MCSelectSeriesViewController::setNavBar()
{
    const qreal width = platform::Screen::main().width();
    // Ends 7 short of the screen's right edge: a width of 375 puts it at 298 to 368.
    rightButton->setGeometry(QRectF(width - 77, 32, 70, 24).toRect());
    ComponentFactory::labelWithFrame(QRectF(0, 0, 70, 24), Qt::white, Qt::AlignCenter, std::nullopt,
                                     QStringLiteral("保存"), rightButton);
}

void MCSelectSeriesViewController::rightBarButton(platform::Button*)
{
    if (numberRight == -1) {
        WNTips::showSubmitTipView(QStringLiteral("您没有做出选择"));
        return;
    }
    // Nothing is saved here, because the row tap that set numberRight has already stored the
    // choice.
    returnToOpener();
}

void MCSelectSeriesViewController::requestCarList()
{
    MCVehicleDataRequest::send({{QStringLiteral("SERVICE"), QStringLiteral("1028")},
                                {QStringLiteral("BRAND"), m_brandString},
                                {QStringLiteral("SERIES"), m_seriesString}},
                               this, [this](const QVariantMap& reply) { addBrandsToArray(reply); });
}

void MCSelectSeriesViewController::addBrandsToArray(const QVariantMap& reply)
{
    // A reply replaces the list. Without "DATAS" it becomes empty, and the table is still shown.
    seriesListArray.clear();
    for (const QVariant& row : reply.value(QStringLiteral("DATAS")).toList())
        seriesListArray.append(MCSelectSeriesModel(row.toMap()));
    creatTableView();
}

void MCSelectSeriesViewController::creatTableView()
{
    // Created with the first reply; later ones only reload it.
    if (!carListTableView)
        carListTableView = MCPickerRowCell::createListTable(this, this, view());
    carListTableView->reloadData();
}

int MCSelectSeriesViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(seriesListArray.size());
}

platform::TableViewCell* MCSelectSeriesViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                             const platform::IndexPath& indexPath)
{
    return MCPickerRowCell::dequeueWithName(tableView, seriesListArray.value(indexPath.row).model);
}

qreal MCSelectSeriesViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return MCPickerRowCell::kHeight;
}

void MCSelectSeriesViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                           const platform::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= seriesListArray.size())
        return;
    numberRight = indexPath.row;
    const MCSelectSeriesModel& row = seriesListArray[indexPath.row];
    // Stored before leaving, so the opener can read it on return. A model without a price is saved
    // as "0.00".
    WNTips::saveUserDefaults(QVariantMap{{QStringLiteral("BRAND"), WNTips::storableServerText(m_brandString)},
                                         {QStringLiteral("SERIES"), WNTips::storableServerText(m_seriesString)},
                                         {QStringLiteral("MODEL"), WNTips::storableServerText(row.model)},
                                         {QStringLiteral("MODELID"), WNTips::storableServerText(row.modelID)},
                                         {QStringLiteral("PRICE"), row.priceText()}},
                             QStringLiteral("CARTYPE"));
    tableView->reloadData();
    returnToOpener();
}

void MCSelectSeriesViewController::returnToOpener()
{
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    const QList<platform::ViewController*> stack = nav->viewControllers();
    // In a stack of root, opener, brand, series and this screen, the index is 4 and 4 - 3 = 1 is
    // the opener. A shorter stack, or one without this screen (-1 - 3 = -4), gives a negative
    // number and falls back to the root.
    const qsizetype opener = stack.indexOf(this) - kScreensAboveOpener;
    if (opener >= 0)
        nav->popToViewController(stack[opener], true);
    else
        nav->popToRootViewControllerAnimated(true);
}
