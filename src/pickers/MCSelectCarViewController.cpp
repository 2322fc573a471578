/*
 * Loads the brand list, groups it into sections by key and lets the user pick a brand by tapping a
 * row or by typing its exact name. Each reply refills carListArray and BRANDArray, from which
 * addDic and the sorted keys in testArray are rebuilt before the table reloads. Section numbers
 * index testArray, whereas the bands of the index bar index indexArr, so myTouch translates
 * between them by letter. Both kinds of search look in carListArray and, like a tap that does not
 * end the chain, finish in openSeriesList.
 */
#include "pickers/MCSelectCarViewController.h"

#include "common/ComponentFactory.h"
#include "common/WNTips.h"
#include "pickers/MCIndexBarLabel.h"
#include "pickers/MCPickerRowCell.h"
#include "pickers/MCSelectBrandViewController.h"
#include "pickers/MCVehicleDataRequest.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewHeaderFooterView.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"

#include <QMouseEvent>

namespace {

const QString kCarTypeKey = QStringLiteral("CARTYPE");
const QColor kBandColor(238, 239, 244);
constexpr qreal kNavHeight = 64;
// The 64 of the bar plus the 40 of the search strip.
constexpr qreal kListTop = 104;
constexpr qreal kHeaderHeight = 31;
const QString kHeaderIdentifier = QStringLiteral("LetterHeader");

QSizeF screenSize()
{
    return platform::Screen::main().bounds().size();
}

} // namespace

MCSelectCarViewController::MCSelectCarViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCSelectCarViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("选择品牌");
}

void MCSelectCarViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(false);
}

void MCSelectCarViewController::setRightBarButtionItemHidden()
{
    rightButton->hide();
}

void MCSelectCarViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    carListArray.clear();
    BRANDArray.clear();
    // The search strip is there before the request is answered. Until then carListArray is empty,
    // so a search finds nothing; the table and index bar come with the first reply.
    creatUI();
    requestCarList();
    // One second after loading, editing is ended in whichever window is key at that moment; there
    // may be none.
    platform::Dispatch::after(this, 1.0, [] {
        if (platform::Window* window = platform::Window::key())
            window->endEditing();
    });
}

void MCSelectCarViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // No table exists before the first reply.
    if (carListTableView)
        carListTableView->reloadData();
}

void MCSelectCarViewController::creatUI()
{
    const qreal width = screenSize().width();
    platform::View* strip = ComponentFactory::viewWithFrame(QRectF(0, kNavHeight, width, 40), view());
    strip->setBackgroundColor(Qt::white);

    // Coordinates are relative to the strip. Height 28 at y 6 is centred in its 40, and on a strip
    // 375 wide the field ends at 26 + 295 = 321, 10 short of the button.
    m_searchField = ComponentFactory::textFieldWithFrame(
        QRectF(26, 6, width - 80, 28), QStringLiteral("请输入查询品牌"),
        platform::TextField::ClearButtonMode::WhileEditing, QString(), Qt::black, Qt::AlignLeft, Qt::AlignVCenter,
        platform::Font::system(14), QPixmap(), Qt::white, this, false,
        platform::TextInputTraits::AutocapitalizationType::None, platform::TextInputTraits::AutocorrectionType::No,
        strip);
    m_searchField->setReturnKeyType(platform::TextInputTraits::ReturnKeyType::Search);
    platform::setTag(m_searchField, kSearchFieldTag);

    // The 44-point square is taller than the strip, so y -2 centres it: it reaches 2 beyond the
    // strip at top and bottom. On a strip 375 wide it starts at x 331.
    m_searchButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(strip->width() - 44, -2, 44, 44), this,
        [this](platform::Button* sender) { searchCar(sender); }, kSearchButtonTag, QStringLiteral("查询-2"), strip);
}

void MCSelectCarViewController::requestCarList()
{
    MCVehicleDataRequest::send({{QStringLiteral("SERVICE"), QStringLiteral("1026")}}, this,
                               [this](const QVariantMap& reply) { addBrandsToArray(reply); });
}

void MCSelectCarViewController::addBrandsToArray(const QVariantMap& reply)
{
    carListArray.clear();
    BRANDArray.clear();
    for (const QVariant& row : reply.value(QStringLiteral("DATAS")).toList()) {
        const QVariantMap dic = row.toMap();
        const QVariant brand = dic.value(QStringLiteral("BRAND"));
        // A row whose "BRAND" is missing or not a string is left out of both lists, so the
        // sections and the search cover the same brands.
        if (brand.typeId() != QMetaType::QString)
            continue;
        BRANDArray.append(brand.toString());
        carListArray.append(MCSelectCarModel(dic));
    }
    // The sections are rebuilt first, because the reload makes the table ask for counts and rows
    // from testArray and addDic.
    setAddDic();
    creatTableView();
}

void MCSelectCarViewController::setAddDic()
{
    // testArray holds the keys of addDic, so the two must change together; a key left over from an
    // older dictionary would give an empty section.
    addDic = WNTips::setAddressTableViewData(WNTips::setChineseIndex(BRANDArray));
    testArray = myallkeys(addDic);
}

QStringList MCSelectCarViewController::myallkeys(const QVariantMap& dictionary)
{
    QStringList keys = dictionary.keys();
    // The map returns its keys in case-sensitive order, so "1", "B", "a" would keep "a" last.
    // Comparing upper-case forms gives "1", "a", "B", and the stable sort keeps keys that differ
    // only in case in the map's order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
    return keys;
}

QStringList MCSelectCarViewController::brandsInSection(int section) const
{
    // A section out of range gives an empty list, so the callbacks built on this need no check of
    // their own.
    return section >= 0 && section < testArray.size() ? addDic.value(testArray[section]).toStringList() : QStringList();
}

void MCSelectCarViewController::creatTableView()
{
    if (!carListTableView) {
        const QSizeF screen = screenSize();
        carListTableView = ComponentFactory::tableViewWithFrame(
            QRectF(0, kListTop, screen.width(), screen.height() - kListTop), platform::TableView::Style::Plain, this,
            this, view());
        carListTableView->setShowsHorizontalScrollIndicator(false);
        carListTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
        // Made once, right after the table. Since the bar never exists without the table, the
        // check of indexView in eventFilter also covers the table that myTouch scrolls.
        creatIndexBar();
    }
    carListTableView->reloadData();
}

void MCSelectCarViewController::creatIndexBar()
{
    const QSizeF screen = screenSize();
    // 21 letters: E, I, P, U and V have no band. A section under one of those, or under a digit,
    // is reached by scrolling alone. Band numbers therefore do not match section numbers.
    indexArr = QStringList{"A", "B", "C", "D", "F", "G", "H", "J", "K", "L", "M",
                           "N", "O", "Q", "R", "S", "T", "W", "X", "Y", "Z"};
    indexView = new MCIndexBarLabel;
    ComponentFactory::place(indexView, QRectF(view()->width() - 25, kListTop, 25, screen.height() - kListTop), view());
    indexView->setBackgroundColor(Qt::white);
    indexView->setAlpha(0.7);
    indexView->setFont(platform::Font::system(11));
    indexView->setLetters(indexArr);
    indexView->installEventFilter(this);
}

bool MCSelectCarViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A press, or a move with the left button down. The type is tested before the cast to
    // QMouseEvent.
    const bool touch = event->type() == QEvent::MouseButtonPress
        || (event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton));
    // Before the first reply there is no bar to measure against, so touches go on to the base
    // class.
    if (touch && indexView && isViewLoaded()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == indexView) {
            myTouch(mouse->position().y());
            return true;
        }
        // Touches that reach the screen itself (nothing above handled them) count too.
        if (watched == view())
            myTouch(mouse->position().y() - indexView->y());
    }
    return MCNavBaseViewController::eventFilter(watched, event);
}

void MCSelectCarViewController::myTouch(qreal yInIndexBar)
{
    // In a bar 630 high each of the 21 bands is 30 high, so y 100 gives band 3, "D". If the list
    // has only the sections "A", "D" and "F", that letter is section 1. Touches below the last
    // band give 21 or more and are ignored.
    const int band = indexView->bandAt(yInIndexBar);
    if (band < 0 || band >= indexArr.size())
        return;
    // The section of the touched letter, wherever it stands in the list.
    const int section = int(testArray.indexOf(indexArr[band]));
    // No brand is filed under this letter, so the list stays where it is.
    if (section < 0)
        return;
    carListTableView->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, section),
                                             platform::TableView::ScrollPosition::Top, false);
}

int MCSelectCarViewController::numberOfSections(platform::TableView*)
{
    return int(testArray.size());
}

int MCSelectCarViewController::numberOfRowsInSection(platform::TableView*, int section)
{
    return int(brandsInSection(section).size());
}

platform::TableViewCell* MCSelectCarViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    // A row out of range gives a blank name.
    return MCPickerRowCell::dequeueWithName(tableView, brandsInSection(indexPath.section).value(indexPath.row));
}

qreal MCSelectCarViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return MCPickerRowCell::kHeight;
}

qreal MCSelectCarViewController::heightForHeaderInSection(platform::TableView*, int)
{
    return kHeaderHeight;
}

QWidget* MCSelectCarViewController::viewForHeaderInSection(platform::TableView* tableView, int section)
{
    platform::TableViewHeaderFooterView* header = tableView->dequeueReusableHeaderFooterViewWithIdentifier(
        kHeaderIdentifier);
    if (!header) {
        header = new platform::TableViewHeaderFooterView(kHeaderIdentifier);
        header->setBackgroundColor(kBandColor);
        ComponentFactory::labelWithFrame(QRectF(17, 0, 100, kHeaderHeight), Qt::black, {}, platform::Font::system(15),
                                         QString(), header);
    }
    // The label is created once with the header and found again by its type, so a recycled header
    // needs only the new key. A second label in the header would make this lookup ambiguous.
    header->findChild<platform::Label*>()->setText(testArray.value(section));
    return header;
}

void MCSelectCarViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                        const platform::IndexPath& indexPath)
{
    // Read before anything reloads the table, while the index path still fits the sections.
    const QString brand = brandsInSection(indexPath.section).value(indexPath.row);
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    // Asked by class name: the market opens this picker, so the picker cannot include the market.
    if (nav->viewControllers().constFirst()->inherits("MCMarketViewController")) {
        // Under the market a tap without the flag does nothing: no record is saved and no series
        // list opens.
        if (!m_buyCarFlag)
            return;
        // The other three fields are written as empty texts, so the record carries the brand alone
        // and no series or model from an earlier choice. It is saved before the pop, so it is in
        // place when the screen below returns.
        WNTips::saveUserDefaults(QVariantMap{{QStringLiteral("BRAND"), WNTips::storableServerText(brand)},
                                             {QStringLiteral("SERIES"), QString()},
                                             {QStringLiteral("MODEL"), QString()},
                                             {QStringLiteral("MODELID"), QString()}},
                                 kCarTypeKey);
        tableView->reloadData();
        nav->popViewControllerAnimated(true);
        return;
    }
    // Under any other root screen the chain goes on to the series, whatever the flag is.
    openSeriesList(brand);
}

const MCSelectCarModel* MCSelectCarViewController::brandNamed(const QString& text) const
{
    // The comparison is case-sensitive and trims nothing, so a trailing space makes a search fail.
    // With duplicate names the first row wins. The pointer leads into carListArray and is good
    // only until that list changes.
    for (const MCSelectCarModel& model : carListArray)
        if (model.brandString == text)
            return &model;
    return nullptr;
}

void MCSelectCarViewController::openSeriesList(const QString& brand)
{
    // The new screen gets its brand before the push, because it sends its request for that brand
    // when its view loads.
    selectBrandsVC = new MCSelectBrandViewController;
    selectBrandsVC->setBrandString(brand);
    selectBrandsVC->setBuyCarFlag(m_buyCarFlag);
    pushOnNavigationController(selectBrandsVC);
}

void MCSelectCarViewController::searchCar(platform::Button* sender)
{
    // Off while the search runs, and switched on again only when nothing matches.
    sender->setEnabled(false);
    const MCSelectCarModel* match = brandNamed(m_searchField->text());
    if (!match) {
        WNTips::showSubmitTipView(QStringLiteral("没有查到结果"));
        sender->setEnabled(true);
        return;
    }
    // Once a search has opened a brand the button stays off; the keyboard's key still searches.
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    // The name is copied because the push is deferred: a reply arriving in between would clear
    // carListArray and leave match dangling.
    const QString brand = match->brandString;
    platform::Dispatch::async(this, [this, brand] { openSeriesList(brand); });
}

bool MCSelectCarViewController::textFieldShouldReturn(platform::TextField* textField)
{
    // Same search as the button's, but on the field that sent the event, and it leaves the
    // button's state alone.
    const MCSelectCarModel* match = brandNamed(textField->text());
    if (!match) {
        WNTips::showSubmitTipView(QStringLiteral("没有查到结果"));
        return true;
    }
    if (platform::Window* window = platform::Window::key())
        window->endEditing();
    // Copied for the same reason as in searchCar: the deferred call must not rely on a pointer
    // into carListArray.
    const QString brand = match->brandString;
    platform::Dispatch::async(this, [this, brand] { openSeriesList(brand); });
    return true;
}
