#include "sell/MCSaleCarIndexViewController.h"

MCSaleCarIndexViewController::MCSaleCarIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCSaleCarIndexViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("我要卖车");
}
