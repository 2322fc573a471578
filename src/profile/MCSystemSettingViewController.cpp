/*
 * Shows a menu whose rows come from parallel arrays in MMSettingString: picture, name, height and
 * the class name of the screen to open. Loading fills the arrays first, then builds the table and
 * the bottom bar. A tap looks up the class name and lets ScreenRegistry make the screen, so this
 * code needs no header of the screens it opens. The bottom button leads to logout(), which works
 * on the session and AppState alone.
 */
#include "profile/MCSystemSettingViewController.h"

#include "account/Session.h"
#include "common/AppState.h"
#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/WNTips.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "profile/MenuRowCell.h"

#include <memory>

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCSystemSettingViewController>(
    "MCSystemSettingViewController");

// Shared by the table's height and the bar's position, so the two meet without overlapping.
constexpr qreal kBottomBarHeight = 74;

} // namespace

MCSystemSettingViewController::MCSystemSettingViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

MCSystemSettingViewController::~MCSystemSettingViewController() = default;

void MCSystemSettingViewController::setButtonString()
{
    titleString = QStringLiteral("设置");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCSystemSettingViewController::setRightBarButtionItemEnabled()
{
    if (rightButton)
        rightButton->setEnabled(false);
}

void MCSystemSettingViewController::setRightBarButtionItemHidden()
{
    if (rightButton)
        rightButton->setHidden(true);
}

void MCSystemSettingViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    // The table callbacks dereference settingString, so it must exist before the table gets this
    // object as its data source.
    settingString = std::make_unique<MMSettingString>();
    creatTableView();
    setUI();
}

void MCSystemSettingViewController::creatTableView()
{
    // On a screen 667 high the table gets 667 - 64 - 74 = 529, ending where the bar begins.
    const QSizeF screen = platform::Screen::main().bounds().size();
    tableView = ComponentFactory::tableViewWithFrame(
        QRectF(0, 64, screen.width(), screen.height() - 64 - kBottomBarHeight), platform::TableView::Style::Plain, this,
        this, view());
    tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    tableView->setBounces(false);
    tableView->show();
}

void MCSystemSettingViewController::setUI()
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    auto* bar = new MCBottomButtonView(view());
    bar->setGeometry(QRectF(0, screen.height() - kBottomBarHeight, screen.width(), kBottomBarHeight).toRect());
    bar->creatUI(0.8, 0.95, QStringLiteral("退出登录"));
    bar->show();
    // The lambda captures nothing, since logout() is static and needs no screen while the root
    // view is being replaced.
    bar->confirmButton()->addTarget(this, [](platform::Button*) { logout(); });
}

void MCSystemSettingViewController::logout()
{
    AppState* app = AppState::shared();
    // Comes before the null check, so the session is forgotten even when there is no AppState to
    // switch the window.
    Session::forget();
    if (!app)
        return;
    app->changeRootView(0);
    // Read by the login screen as it builds its bar, so it goes first.
    app->setBackState(QStringLiteral("1"));
    app->changeRootView(2);
}

int MCSystemSettingViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // The picture array alone sets the row count. The other arrays are read with value(), so a
    // missing entry gives an empty name, a height of 0 or a row that opens nothing.
    return int(settingString->settingImageArray.size());
}

qreal MCSystemSettingViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    return settingString->settingHeightArray.value(indexPath.row).toDouble();
}

platform::TableViewCell* MCSystemSettingViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                              const platform::IndexPath& indexPath)
{
    const int row = indexPath.row;
    return MenuRowCell::make(settingString->settingImageArray.value(row), settingString->settingNameArray.value(row),
                             settingString->settingHeightArray.value(row).toDouble(), {16, 300, false});
}

void MCSystemSettingViewController::didSelectRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    const QString className = settingString->navArray.value(indexPath.row);
    if (className.isEmpty())
        return;
    // The push setting is not open to users yet; its screen is not even made.
    if (className == QLatin1String("MCTuiSongViewController")) {
        WNTips::showSubmitTipView(QStringLiteral("该功能正在建设中..."));
        return;
    }
    // A class name that is not registered yields null, and the tap then does nothing.
    if (platform::ViewController* screen = ScreenRegistry::create(className))
        pushOnNavigationController(screen, true);
}
