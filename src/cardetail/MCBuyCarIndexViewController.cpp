/*
 * Runs the base class's bar setup first, then sets this screen's title over it.
 */
#include "cardetail/MCBuyCarIndexViewController.h"

MCBuyCarIndexViewController::MCBuyCarIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCBuyCarIndexViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("我要买车");
}
