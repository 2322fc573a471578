#pragma once

#include "platform/HttpRequestHandle.h"
#include "platform/NaviError.h"
#include "platform/NaviPlanningView.h"
#include "platform/NaviRoute.h"
#include "platform/NaviRoutePlanNode.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

namespace platform {

class NaviRoutePlanDelegate;

// Plans a route between the first and last node. When the user default kRouteServiceKey names an
// http(s) address, the routing service there is asked (see OsrmRouteClient) while a "planning" panel
// with a cancel button shows; otherwise the kit's own planner draws the route. The delegate hears
// the outcome once, on a later turn of the event loop; a delegate that is a QObject and is gone by
// then hears nothing. A new plan ends the one before silently.
class NaviRoutePlanService : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kRouteServiceKey = "navi/routeServiceUrl";
    static constexpr const char* kPlanningText = "正在规划路线...";
    static constexpr const char* kCancelTitle = "取消";

    explicit NaviRoutePlanService(QObject* parent = nullptr);
    ~NaviRoutePlanService() override;

    // time: a departure time, unused by the kit's planner; userInfo is handed back to the delegate.
    void startNaviRoutePlan(int mode, const QList<NaviRoutePlanNode>& naviNodes, const QVariantMap* time,
                            NaviRoutePlanDelegate* delegete, const QVariantMap& userInfo);
    // Ends a running plan as the user's cancel does.
    void cancelRoutePlan();
    // Ends a running plan without a word to its delegate.
    void stopRoutePlan();

    bool isPlanning() const { return m_planning; }
    // The latest plan's request and, once found, its route.
    int routePlanMode() const { return m_mode; }
    const QList<NaviRoutePlanNode>& naviNodes() const { return m_nodes; }
    const NaviRoute& currentRoute() const { return m_route; }

private:
    void finish(const NaviRoute& route, const NaviError& error, quint64 plan);
    void endPlanning();
    bool delegateAlive() const;

    int m_mode = 0;
    QList<NaviRoutePlanNode> m_nodes;
    NaviRoute m_route;
    QVariantMap m_userInfo;
    NaviRoutePlanDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    bool m_planning = false;
    quint64 m_plan = 0;
    HttpRequestHandle m_request;
    QPointer<NaviPlanningView> m_planningView;
};

} // namespace platform
