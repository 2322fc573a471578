/*
 * Keeps what the base class sets for the bar, then replaces the title alone.
 */
#include "profile/MCAboutViewController.h"

MCAboutViewController::MCAboutViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCAboutViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("关于鸣骋");
}
