/*
 * Names the title and clears both side images, without running the base class's own setup.
 */
#include "cardetail/MCCarInfoDetailsViewController.h"

MCCarInfoDetailsViewController::MCCarInfoDetailsViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCCarInfoDetailsViewController::setButtonString()
{
    titleString = QStringLiteral("车源详情");
    leftImageString.clear();
    rightImageString.clear();
}
