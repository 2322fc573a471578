/*
 * Drives the navigation kit through one trip, mostly by answering its callbacks. Appearing starts
 * the kit's services and, after a short delay, a route plan built from the two coordinates and the
 * stored settings. A finished plan opens the kit's own guidance window after another delay.
 * Failure, cancelling and the kit's exit callbacks end in the same guarded pop of this screen.
 * Both coordinates must therefore be set before the screen appears.
 */
#include "navigation/TRQCarNavViewController.h"

#include "common/ProgressToast.h"
#include "navigation/TRQNavSetupViewController.h"
#include "platform/AlertView.h"
#include "platform/Dispatch.h"
#include "platform/NaviCoreServices.h"
#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcNavi, "mingcheng.navigation")

const QString kTip = QStringLiteral("提示");
const QString kUnderstood = QStringLiteral("我知道了");
const QString kNoPosition = QStringLiteral("获取地理位置失败");
const QString kLocationOff = QStringLiteral("定位服务未开启");
const QString kPlanFailed = QStringLiteral("路线规划失败，请稍后再试");

platform::NaviRoutePlanNode node(const platform::LocationCoordinate2D& coordinate)
{
    platform::NaviRoutePlanNode point;
    // The kit's x is the longitude and y the latitude, the reverse of the order in
    // LocationCoordinate2D: {34.26, 108.94} becomes x 108.94, y 34.26.
    point.pos.x = coordinate.longitude;
    point.pos.y = coordinate.latitude;
    point.pos.eType = platform::NaviPosition::kCoordinateMapKit;
    return point;
}

} // namespace

TRQCarNavViewController::TRQCarNavViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

TRQCarNavViewController::KitValues TRQCarNavViewController::kitValues(const QStringList& setup)
{
    KitValues values;
    // Reading past the end of the list gives an empty text, which toInt turns into 0, so a short
    // list does not crash here.
    values.routeMode = setup.value(0).toInt();
    // Stored choices count from 1 and the kit's from 0: "1" becomes 0.
    values.speakMode = setup.value(1).toInt() - 1;
    // The settings screen lists day, night, automatic; the kit counts automatic, day, night.
    QString dayNight = setup.value(2);
    // Each result is also one of the inputs, so the cases must exclude each other; as separate ifs
    // "1" would become "2" and then "3". After the subtraction below, day "1" gives 1, night "2"
    // gives 2 and automatic "3" gives 0.
    if (dayNight == QLatin1String("1"))
        dayNight = QStringLiteral("2");
    else if (dayNight == QLatin1String("3"))
        dayNight = QStringLiteral("1");
    else if (dayNight == QLatin1String("2"))
        dayNight = QStringLiteral("3");
    values.dayNightType = dayNight.toInt() - 1;
    return values;
}

void TRQCarNavViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    platform::NaviCoreServices::GetInstance().startServices();
    // The coordinates are read when the delay of 0.2 seconds is over, not when it begins.
    platform::Dispatch::after(this, kPlanDelaySeconds, [this] { startNavi(m_startCoor, m_endCoor); });
}

bool TRQCarNavViewController::checkServicesInited()
{
    if (platform::NaviCoreServices::GetInstance().isServicesInited())
        return true;
    auto* alert = new platform::AlertView(kTip, QString::fromUtf8(kNotReadyMessage), nullptr, QString(), {kUnderstood});
    // The screen has nothing to show without the kit: its only button takes the user back.
    QPointer<TRQCarNavViewController> self(this);
    // The alert may still be open when the screen is gone, so the handler holds a QPointer and
    // checks it instead of capturing this.
    alert->setClickedHandler([self](int) {
        if (self)
            self->leave(false);
    });
    alert->show();
    return false;
}

void TRQCarNavViewController::startNavi(const platform::LocationCoordinate2D& start,
                                        const platform::LocationCoordinate2D& end)
{
    if (!checkServicesInited())
        return;
    m_naviType = 0;
    const QList<platform::NaviRoutePlanNode> nodes{node(start), node(end)};
    // Read afresh for each plan, so a change made on the settings screen counts for the next trip.
    m_setupArray = TRQNavSetupViewController::storedSetup();
    const KitValues values = kitValues(m_setupArray);
    platform::NaviCoreServices& kit = platform::NaviCoreServices::GetInstance();
    // Speech and day/night mode are set on the kit before planning starts; the route mode travels
    // with the plan request itself.
    kit.StrategyService().setSpeakMode(values.speakMode);
    kit.StrategyService().setDayNightType(values.dayNightType);
    kit.RoutePlanService().startNaviRoutePlan(values.routeMode, nodes, nullptr, this, {});
}

void TRQCarNavViewController::routePlanDidFinished(const QVariantMap&)
{
    platform::Dispatch::after(this, kGuidanceDelaySeconds, [this] {
        platform::NaviCoreServices::GetInstance().UIService().showNaviUI(m_naviType, this, true);
    });
}

void TRQCarNavViewController::routePlanDidFailedWithError(const platform::NaviError& error, const QVariantMap&)
{
    if (error.code == platform::NaviError::kNoPosition)
        qCInfo(lcNavi) << kNoPosition;
    else if (error.code == platform::NaviError::kLocationServicesOff)
        qCInfo(lcNavi) << kLocationOff;
    // The toast carries the reason, because the screen itself disappears right after it.
    ProgressToast::showError(failureText(error));
    leave(false);
}

void TRQCarNavViewController::routePlanDidUserCanceled(const QVariantMap&)
{
    leave(false);
}

void TRQCarNavViewController::onExitNaviUI(const QVariantMap&)
{
    leave(true);
}

void TRQCarNavViewController::onExitDeclarationUI(const QVariantMap&)
{
    leave(false);
}

QString TRQCarNavViewController::failureText(const platform::NaviError& error)
{
    switch (error.code) {
    case platform::NaviError::kNoPosition:
        return kNoPosition;
    case platform::NaviError::kLocationServicesOff:
        return kLocationOff;
    default:
        // The kit's own message is preferred; the general text fills in when it has none.
        return error.message.isEmpty() ? kPlanFailed : error.message;
    }
}

void TRQCarNavViewController::leave(bool animated)
{
    platform::NavigationController* nav = navigationController();
    // Several callbacks can ask to leave. Popping only while this screen is on top keeps a second
    // call, or one made under another screen, from removing a screen that is not this one.
    if (nav && nav->topViewController() == this)
        nav->popViewControllerAnimated(animated);
}
