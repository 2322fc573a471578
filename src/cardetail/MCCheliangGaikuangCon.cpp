#include "cardetail/MCCheliangGaikuangCon.h"

MCCheliangGaikuangCon::MCCheliangGaikuangCon(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCCheliangGaikuangCon::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("车源详情");
}
