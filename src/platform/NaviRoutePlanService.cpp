/*
 * Runs one route plan at a time and reports its end to a delegate. startNaviRoutePlan stores the
 * request and then takes one of three ways: an error for unusable end points, an offline route
 * when no service address is set, or a network request under the planning panel. All three end in
 * finish, which drops results that no longer belong to the running plan. endPlanning is the shared
 * clean-up and runs before the delegate is told, so isPlanning() is already false inside its
 * callbacks.
 */
#include "platform/NaviRoutePlanService.h"

#include "platform/Dispatch.h"
#include "platform/NaviPlanningView.h"
#include "platform/NaviRoutePlanDelegate.h"
#include "platform/NaviRoutePlanner.h"
#include "platform/OsrmRouteClient.h"
#include "platform/UserDefaults.h"

#include <QUrl>

namespace platform {

namespace {

QUrl routeService()
{
    const QUrl url(
        UserDefaults::standard().stringForKey(QString::fromLatin1(NaviRoutePlanService::kRouteServiceKey)).trimmed());
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // An empty QUrl tells the caller to plan offline; a missing address, another scheme or an
    // address without a host all lead there.
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

} // namespace

NaviRoutePlanService::NaviRoutePlanService(QObject* parent)
    : QObject(parent)
{
}

NaviRoutePlanService::~NaviRoutePlanService()
{
    m_request.cancel();
    if (m_planningView)
        m_planningView->dismiss();
}

void NaviRoutePlanService::startNaviRoutePlan(int mode, const QList<NaviRoutePlanNode>& naviNodes, const QVariantMap*,
                                              NaviRoutePlanDelegate* delegete, const QVariantMap& userInfo)
{
    // The old plan's request and panel have to go before the fields below are overwritten.
    endPlanning();
    // If the queued result of plan 1 arrives after plan 2 has begun, finish sees 1 against 2 and
    // drops it.
    const quint64 plan = ++m_plan;
    m_mode = mode;
    m_nodes = naviNodes;
    m_route = {};
    m_userInfo = userInfo;
    m_delegate = delegete;
    m_delegateObject = dynamic_cast<QObject*>(delegete);
    // A null m_delegateObject later is ambiguous by itself; this flag tells "was a QObject and is
    // gone" from "never was one".
    m_delegateIsObject = m_delegateObject != nullptr;
    m_planning = true;

    // Only the two ends are checked and routed; nodes between them are merely stored.
    const bool usable = naviNodes.size() >= 2 && NaviRoutePlanner::isUsable(naviNodes.first().pos)
        && NaviRoutePlanner::isUsable(naviNodes.last().pos);
    if (!usable) {
        Dispatch::async(this, [this, plan] {
            finish({}, {NaviError::kNoPosition, QStringLiteral("起点或终点没有位置")}, plan);
        });
        return;
    }
    const NaviPosition start = naviNodes.first().pos;
    const NaviPosition end = naviNodes.last().pos;
    const QUrl service = routeService();
    if (service.isEmpty()) {
        Dispatch::async(this, [this, plan, start, end, mode] {
            finish(NaviRoutePlanner::offlineRoute(start, end, mode), {}, plan);
        });
        return;
    }
    m_planningView = new NaviPlanningView(QString::fromUtf8(kPlanningText), QString::fromUtf8(kCancelTitle),
                                          [this] { cancelRoutePlan(); });
    m_planningView->show();
    m_request = OsrmRouteClient::requestRoute(
        service, NaviRoutePlanner::toWgs84(start), NaviRoutePlanner::toWgs84(end), this,
        [this, plan](const NaviRoute& route, const NaviError& error) { finish(route, error, plan); });
}

void NaviRoutePlanService::cancelRoutePlan()
{
    if (!m_planning)
        return;
    endPlanning();
    if (delegateAlive())
        m_delegate->routePlanDidUserCanceled(m_userInfo);
}

void NaviRoutePlanService::stopRoutePlan()
{
    endPlanning();
    // A delegate that is no QObject cannot be seen to die, so this is how its owner makes the
    // service forget it.
    m_delegate = nullptr;
}

void NaviRoutePlanService::finish(const NaviRoute& route, const NaviError& error, quint64 plan)
{
    // The number alone is not enough: a cancelled or stopped plan keeps it until the next start,
    // hence the second test.
    if (plan != m_plan || !m_planning)
        return;
    endPlanning();
    // Stored before the delegate is told, so it can read currentRoute() in its callback. After an
    // error the route stays empty, as the start left it.
    if (error.code == 0)
        m_route = route;
    if (!delegateAlive())
        return;
    if (error.code == 0)
        m_delegate->routePlanDidFinished(m_userInfo);
    else
        m_delegate->routePlanDidFailedWithError(error, m_userInfo);
}

void NaviRoutePlanService::endPlanning()
{
    m_planning = false;
    m_request.cancel();
    m_request = {};
    if (m_planningView)
        m_planningView->dismiss();
}

bool NaviRoutePlanService::delegateAlive() const
{
    return m_delegate && (!m_delegateIsObject || m_delegateObject);
}

} // namespace platform
