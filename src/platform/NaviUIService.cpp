/*
 * Opens a guidance window on the kit's current route and turns its two callbacks into delegate
 * calls. The voice, colour and interval settings are read once, while the window is built, so
 * later changes apply to the next one. Both handlers are set before the window is shown.
 */
#include "platform/NaviUIService.h"

#include "platform/NaviCoreServices.h"
#include "platform/NaviGuidanceView.h"
#include "platform/NaviRoutePlanService.h"
#include "platform/NaviStrategyService.h"
#include "platform/NaviUIManagerDelegate.h"

namespace platform {

NaviUIService::NaviUIService(QObject* parent)
    : QObject(parent)
{
}

NaviUIService::~NaviUIService()
{
    dismissNaviUI();
}

void NaviUIService::showNaviUI(int, NaviUIManagerDelegate* delegete, bool isNeedLandscape)
{
    dismissNaviUI();
    m_landscape = isNeedLandscape;
    NaviCoreServices& kit = NaviCoreServices::GetInstance();
    m_view = new NaviGuidanceView(kit.RoutePlanService().currentRoute(), kit.StrategyService().speakMode(),
                                  kit.StrategyService().dayNightType(), m_interval);
    // The delegate hears nothing once it is gone, when it is an object that can tell.
    QPointer<QObject> object = dynamic_cast<QObject*>(delegete);
    // Noted while the delegate is still there: once the QPointer is null, it cannot tell a dead
    // QObject from a delegate that never was one.
    const bool isObject = object != nullptr;
    const auto alive = [delegete, object, isObject] { return delegete && (!isObject || object); };
    m_view->setExitHandler([delegete, alive] {
        if (alive())
            delegete->onExitNaviUI({});
    });
    m_view->setDeclineHandler([delegete, alive] {
        if (alive())
            delegete->onExitDeclarationUI({});
    });
    m_view->show();
}

void NaviUIService::dismissNaviUI()
{
    if (m_view)
        m_view->dismiss();
    // Cleared at once, so guidanceView() stops returning the window even if the object outlives
    // its dismissal.
    m_view = nullptr;
}

} // namespace platform
