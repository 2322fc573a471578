#include "home/MCIndexViewController.h"

#include "app/AppDelegate.h"

#include <QPalette>
#include <QWidget>

MCIndexViewController::MCIndexViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCIndexViewController::setButtonString()
{
    titleString = QStringLiteral("首页");
    leftImageString.clear();
    rightImageString.clear();
}

void MCIndexViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppDelegate* app = AppDelegate::shared()) {
        app->hideTabbar(false, false);
        app->setCarType(QStringLiteral("0"));
        app->setPriceType(QStringLiteral("9"));
    }
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, QColor(238, 239, 244));
    view()->setPalette(palette);
}

void MCIndexViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(true, false);
}
