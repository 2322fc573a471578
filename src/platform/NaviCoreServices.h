#pragma once

#include "platform/NaviRoutePlanService.h"
#include "platform/NaviStrategyService.h"
#include "platform/NaviUIService.h"

#include <QtGlobal>

namespace platform {

// The navigation kit: route planning, guidance and their settings, behind one shared instance. Its
// services must be started before use; they are ready startupSeconds() later (the engine loading),
// on the main thread.
class NaviCoreServices
{
public:
    static NaviCoreServices& GetInstance();

    // Starting again while starting or ready changes nothing.
    void startServices();
    bool isServicesInited() const { return m_inited; }
    // Back to not started; a start under way is forgotten, a plan or guidance ends silently.
    void stopServices();

    double startupSeconds() const { return m_startupSeconds; }
    void setStartupSeconds(double seconds) { m_startupSeconds = seconds; }

    NaviStrategyService& StrategyService() { return m_strategy; }
    NaviRoutePlanService& RoutePlanService() { return m_routePlan; }
    NaviUIService& UIService() { return m_ui; }

private:
    NaviCoreServices() = default;

    bool m_inited = false;
    bool m_starting = false;
    quint64 m_generation = 0;
    double m_startupSeconds = 0;
    NaviStrategyService m_strategy;
    NaviRoutePlanService m_routePlan;
    NaviUIService m_ui;
};

} // namespace platform
