#include "home/MCMarketViewController.h"

#include "app/AppDelegate.h"

#include <QPalette>
#include <QWidget>

MCMarketViewController::MCMarketViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCMarketViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, QColor(235, 234, 241));
    view()->setPalette(palette);
}

void MCMarketViewController::setButtonString()
{
    titleString = QStringLiteral("翔驰名车");
    leftImageString.clear();
    rightImageString.clear();
}

void MCMarketViewController::viewDidAppear(bool animated)
{
    MCNavBaseViewController::viewDidAppear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(false, false);
}

void MCMarketViewController::viewWillDisappear(bool animated)
{
    MCNavBaseViewController::viewWillDisappear(animated);
    if (AppDelegate* app = AppDelegate::shared())
        app->hideTabbar(true, false);
}
