/*
 * Requests the series of one brand and lists them, opening the next screen for a tapped one.
 * viewDidLoad sends the request, so the brand has to be set before the view loads. The reply
 * refills brandsListArray, and only then is the table created or reloaded; the table callbacks
 * read straight from that array.
 */
#include "pickers/MCSelectBrandViewController.h"

#include "pickers/MCPickerRowCell.h"
#include "pickers/MCSelectSeriesViewController.h"
#include "pickers/MCVehicleDataRequest.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"

MCSelectBrandViewController::MCSelectBrandViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCSelectBrandViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("选择车型");
}

void MCSelectBrandViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
}

void MCSelectBrandViewController::setRightBarButtionItemHidden()
{
    rightButton->hide();
}

void MCSelectBrandViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    requestCarList();
}

void MCSelectBrandViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // The table is null until the first reply has been handled, and this screen can appear before
    // that.
    if (carListTableView)
        carListTableView->reloadData();
}

void MCSelectBrandViewController::requestCarList()
{
    MCVehicleDataRequest::send(
        {{QStringLiteral("SERVICE"), QStringLiteral("1027")}, {QStringLiteral("BRAND"), m_brandString}}, this,
        [this](const QVariantMap& reply) { addBrandsToArray(reply); });
}

void MCSelectBrandViewController::addBrandsToArray(const QVariantMap& reply)
{
    // A further reply replaces the list instead of adding to it.
    brandsListArray.clear();
    for (const QVariant& row : reply.value(QStringLiteral("DATAS")).toList())
        brandsListArray.append(MCSelectBrandModel(row.toMap()));
    creatTableView();
}

void MCSelectBrandViewController::creatTableView()
{
    // The table is created once; later replies only reload it.
    if (!carListTableView)
        carListTableView = MCPickerRowCell::createListTable(this, this, view());
    carListTableView->reloadData();
}

int MCSelectBrandViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(brandsListArray.size());
}

platform::TableViewCell* MCSelectBrandViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    // value() yields a default model for a row out of range, hence a blank name instead of an
    // invalid access.
    return MCPickerRowCell::dequeueWithName(tableView, brandsListArray.value(indexPath.row).seriesString);
}

qreal MCSelectBrandViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return MCPickerRowCell::kHeight;
}

void MCSelectBrandViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The index operator used below needs a valid row, unlike value() in the cell callback.
    if (indexPath.row < 0 || indexPath.row >= brandsListArray.size())
        return;
    // Each tap makes a new screen, which gets both brand and series before it is pushed.
    // selectBrandsVC is a QPointer: it does not own the screen and turns null when the screen is
    // destroyed.
    selectBrandsVC = new MCSelectSeriesViewController;
    selectBrandsVC->setBrandString(m_brandString);
    selectBrandsVC->setSeriesString(brandsListArray[indexPath.row].seriesString);
    pushOnNavigationController(selectBrandsVC);
}
