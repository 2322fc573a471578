#include "cardetail/MCCheliangGaikuangCon.h"

#include "platform/NavigationController.h"

MCCheliangGaikuangCon::MCCheliangGaikuangCon(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCCheliangGaikuangCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("车源详情");
}

void MCCheliangGaikuangCon::backNavButton(platform::Button*)
{
    platform::NavigationController* nav = navigationController();
    if (!nav)
        return;
    if (m_readStr == QLatin1String("1"))
        nav->popViewControllerAnimated(true);
    else
        nav->popToRootViewControllerAnimated(true);
}
