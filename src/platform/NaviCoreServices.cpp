/*
 * Runs the shared services' start and stop: a start turns ready only after a delay, and a stop in
 * between cancels it.
 */
#include "platform/NaviCoreServices.h"

#include "platform/Dispatch.h"

namespace platform {

NaviCoreServices& NaviCoreServices::GetInstance()
{
    static NaviCoreServices instance;
    return instance;
}

void NaviCoreServices::startServices()
{
    if (m_inited || m_starting)
        return;
    m_starting = true;
    const quint64 generation = m_generation;
    Dispatch::after(nullptr, m_startupSeconds, [this, generation] {
        // Stopping raises the generation, say from 0 to 1, so a callback still holding 0 leaves a
        // newer start alone.
        if (generation != m_generation)
            return;
        m_starting = false;
        m_inited = true;
    });
}

void NaviCoreServices::stopServices()
{
    ++m_generation;
    m_starting = false;
    m_inited = false;
    m_routePlan.stopRoutePlan();
    m_ui.dismissNaviUI();
    m_strategy = NaviStrategyService();
}

} // namespace platform
