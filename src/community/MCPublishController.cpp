#include "community/MCPublishController.h"

#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"

#include <QPixmap>

namespace {

constexpr int kPerRow = 4;
constexpr qreal kGap = 10;
constexpr qreal kTop = 64 + kGap;

} // namespace

MCPublishController::MCPublishController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void MCPublishController::setImageArr(const QList<QImage>& imageArr)
{
    m_imageArr = imageArr;
    if (isViewLoaded())
        layoutThumbnails();
}

void MCPublishController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    layoutThumbnails();
}

void MCPublishController::setButtonString()
{
    titleString = QStringLiteral("发表");
    leftImageString = QStringLiteral("返回");
    rightImageString.clear();
}

void MCPublishController::backNavButton(platform::Button*)
{
    platform::NavigationController* nav = navigationController();
    if (nav && nav->viewControllers().size() > 1)
        nav->popViewControllerAnimated(true);
    if (presentingViewController())
        dismissViewControllerAnimated(true);
}

void MCPublishController::layoutThumbnails()
{
    qDeleteAll(m_thumbnails);
    m_thumbnails.clear();
    const qreal side = (platform::Screen::main().width() - kGap * (kPerRow + 1)) / kPerRow;
    for (int i = 0; i < m_imageArr.size(); ++i) {
        auto* thumbnail = new platform::ImageView(QPixmap::fromImage(m_imageArr.at(i)), view());
        thumbnail->setContentMode(platform::ImageView::ContentMode::ScaleAspectFill);
        const int row = i / kPerRow;
        const int column = i % kPerRow;
        thumbnail->setGeometry(
            QRectF(kGap + column * (side + kGap), kTop + row * (side + kGap), side, side).toRect());
        thumbnail->show();
        m_thumbnails.append(thumbnail);
    }
}
