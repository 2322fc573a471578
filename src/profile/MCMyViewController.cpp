/*
 * Shows the user's own page: a header with head image and phone number above a table of menu
 * entries. viewDidLoad creates the menu data and then the table, which asks this controller for
 * its rows. The header is built once and refreshed on each appearance, since the login state can
 * change while another screen is on top. A tap on an entry opens the screen named in the menu
 * data, or a login when nobody is signed in. The tab bar is shown while this page is visible and
 * hidden as it leaves.
 */
#include "profile/MCMyViewController.h"

#include "account/MCLoginModel.h"
#include "account/MCLoginViewController.h"
#include "account/Session.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "net/ServerConfig.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/View.h"
#include "platform/ViewTag.h"
#include "profile/MenuRowCell.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCMyViewController>("MCMyViewController");

constexpr qreal kTabBarHeight = 50;
constexpr qreal kHeadSize = 62;

// Counts as signed out while there is no AppState, so callers need no null check of their own.
bool loggedIn()
{
    AppState* app = AppState::shared();
    return app && app->loginState();
}

// Gives an empty path when the app state or the login model is absent, which loadHeadImage turns
// into the placeholder.
QString headImagePath()
{
    AppState* app = AppState::shared();
    const std::shared_ptr<MCLoginModel> model = app ? app->loginModel() : nullptr;
    return model ? model->imagePath : QString();
}

} // namespace

MCMyViewController::MCMyViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCMyViewController::~MCMyViewController() = default;

void MCMyViewController::setButtonString()
{
    titleString = QStringLiteral("我的");
    leftImageString.clear();
    rightImageString.clear();
}

void MCMyViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCMyViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCMyViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // Must exist before the table is created, because the row callbacks read it without a null
    // check.
    myIndexViewModel = std::make_unique<MMMyIndexViewModel>();
    creatTableView();
}

void MCMyViewController::creatTableView()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The height leaves out the 64 above the table and the 50 of the tab bar, so a screen 667 high
    // gives a table of 553.
    tableView = ComponentFactory::tableViewWithFrame(
        QRectF(0, 64, screen.width(), screen.height() - 64 - kTabBarHeight), platform::TableView::Style::Plain, this,
        this, view());
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    tableView->setBounces(false);
    tableView->setTableHeaderView(creatHeaderView());
    tableView->show();
}

QWidget* MCMyViewController::creatHeaderView()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    const qreal W = screen.width();
    auto* header = new platform::View;
    // The header takes three eighths of the screen height, cut to whole points: 0.375 * 667 =
    // 250.125 becomes 250.
    header->resize(int(W), int(0.375 * screen.height()));
    auto* background = ComponentFactory::imageViewWithFrame(QRectF(QPointF(0, 0), header->size()),
                                                            platform::Image::named(QStringLiteral("背景")), header);
    background->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    // The background covers the whole header, so it lets mouse events through instead of taking
    // them itself.
    background->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The 2-point ring around the round head image.
    const QRectF head((W - kHeadSize) / 2, 19, kHeadSize, kHeadSize);
    auto* ring = ComponentFactory::viewWithFrame(head.adjusted(-2, -2, 2, 2), header);
    ring->setStyleSheet(QStringLiteral("background: rgb(238, 239, 244); border-radius: %1px;").arg(kHeadSize / 2 + 2));
    myHeader = ComponentFactory::imageViewWithFrame(head, platform::Image::named(QStringLiteral("头像")), header);
    myHeader->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
    myHeader->setCornerRadius(kHeadSize / 2);
    platform::setTag(myHeader, kHeaderTag);
    new platform::TapGestureRecognizer(myHeader, [this](platform::TapGestureRecognizer*) { myViewAction(); });
    // Has to follow the creation of myHeader, which loadHeadImage uses unchecked.
    loadHeadImage();

    // The label starts at 91, below the ring, whose lower edge is at 19 + 62 + 2 = 83.
    myNameLabel = ComponentFactory::labelWithFrame(
        QRectF(0, 91, W, 20), QColor::fromRgbF(0.6, 0.6, 0.6, 0.8), Qt::AlignCenter, platform::Font::system(16),
        loggedIn() ? Session::phone() : QStringLiteral("点击头像登录"), header);
    return header;
}

void MCMyViewController::loadHeadImage()
{
    const QString path = headImagePath();
    const QPixmap placeholder = platform::Image::named(QStringLiteral("头像"));
    if (path.isEmpty()) {
        myHeader->setImage(placeholder);
        return;
    }
    platform::ImageLoader::shared().setImage(myHeader, QUrl(ServerConfig::imageBaseUrl() + path), placeholder);
}

void MCMyViewController::viewWillAppear(bool animated)
{
    MCNavBaseViewController::viewWillAppear(animated);
    // The label is the last part of the header to be made, so once it is set myHeader exists too
    // and loadHeadImage can be called.
    if (!myNameLabel)
        return;
    if (!loggedIn()) {
        myNameLabel->setText(QStringLiteral("点击头像登录"));
        return;
    }
    myNameLabel->setText(Session::phone());
    loadHeadImage();
}

// The bar is brought back only once the page has appeared, and viewWillDisappear hides it again
// before the next screen takes over.
void MCMyViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(false, false);
}

void MCMyViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppState* app = AppState::shared())
        app->hideTabbar(true, false);
}

int MCMyViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // The image list decides the number of rows. Titles, heights and class names are looked up by
    // the same index, so the lists must keep the same order; an entry missing from one of them
    // yields an empty value or a height of 0.
    return int(myIndexViewModel->imageArray.size());
}

qreal MCMyViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    return myIndexViewModel->cellHeight.value(indexPath.row).toDouble();
}

platform::TableViewCell* MCMyViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                   const platform::IndexPath& indexPath)
{
    const int row = indexPath.row;
    return MenuRowCell::make(myIndexViewModel->imageArray.value(row), myIndexViewModel->titleArray.value(row),
                             myIndexViewModel->cellHeight.value(row).toDouble(), {18, 0, true});
}

void MCMyViewController::didSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    // An entry without a class name does nothing when tapped, whether or not the user is signed
    // in.
    const QString className = myIndexViewModel->navArray.value(indexPath.row);
    if (className.isEmpty())
        return;
    if (loggedIn()) {
        // The registry can give null for a name it does not know, and then the tap has no effect.
        if (platform::ViewController* screen = ScreenRegistry::create(className))
            pushOnNavigationController(screen, true);
        return;
    }
    // A login first; the user taps the entry again once signed in.
    if (AppState* app = AppState::shared())
        app->setBack(QString());
    auto* login = new MCLoginViewController;
    login->setPopViewContorller(className);
    login->setIsAdd(true);
    // This login is presented over the page in a navigation controller of its own, with the bar
    // hidden, whereas myViewAction pushes the login onto the current one.
    auto* nav = new platform::NavigationController(login);
    nav->setNavigationBarHidden(true);
    presentViewController(nav, true);
}

// Tapping the head image only serves to sign in; for a signed-in user it does nothing. No target
// class is passed on here, unlike the login started from a menu entry.
void MCMyViewController::myViewAction()
{
    if (loggedIn())
        return;
    auto* login = new MCLoginViewController;
    login->setIsAdd(true);
    pushOnNavigationController(login, true);
}
