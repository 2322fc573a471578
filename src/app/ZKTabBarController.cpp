/*
 * Replaces the stock tab bar with one built from plain views and turns taps into tab changes or a
 * choice of pictures. The titles, images and controllers have to be set before creatTabbar, which
 * reads them while it builds the items. A tap goes from selectButtonAction, which works out an
 * index from the button's tag, to changeBarByIndex, which switches and repaints the tab or opens
 * the sheet. Camera and album both end in openComposer, which filters the pictures and presents
 * the composer.
 */
#include "app/ZKTabBarController.h"

#include "common/ComponentFactory.h"
#include "common/WNTips.h"
#include "common/ZKNavComponentFactory.h"
#include "community/MCPublishController.h"
#include "platform/AlbumPicker.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Dispatch.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"
#include "platform/ViewTag.h"

#include <QEvent>

namespace {

const QColor kInnerBarColor(249, 248, 248);
const QColor kSelectedTitleColor(3, 180, 242);
const QColor kTitleColor(145, 145, 145);
const QColor kUnselectedTitleColor(189, 189, 189);
const QColor kBorderColor(204, 204, 204);

const QString kSheetTitle = QStringLiteral("动态");
// These titles label the sheet's buttons and also tell its choices apart.
const QString kTakePhoto = QStringLiteral("拍照");
const QString kChoosePhoto = QStringLiteral("选照片");
const QString kCancel = QStringLiteral("取消");

constexpr int kTabCount = 4;
constexpr int kAlbumLimit = 100;
constexpr double kSheetDelaySeconds = 0.1;

} // namespace

ZKTabBarController::ZKTabBarController(QObject* parent)
    : platform::TabBarController(parent)
{
}

void ZKTabBarController::creatTabbar()
{
    setViewControllers(m_controllers);
    setTabBarHidden(true);

    QWidget* root = view();
    m_tabView = ZKNavComponentFactory::initTabbarViewSuperView(root);
    // The backdrop is found by its tag among the root view's direct children.
    for (QObject* child : root->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && platform::tag(widget) == kBackdropTag)
            m_backdrop = widget;
    }

    // Made before the items, because setBarItem reads its height.
    m_innerView = ComponentFactory::viewWithFrame(QRectF(m_tabView->rect()), m_tabView);
    m_innerView->setBackgroundColor(kInnerBarColor);

    for (int i = 0; i < kTabCount; ++i) {
        QWidget* item = setBarItem(i);
        // setParent leaves a widget hidden, hence the show() after it.
        item->setParent(m_innerView);
        item->show();
    }

    // The button rises 8 pt above the bar. Qt clips a child to its parent, so it lies beside the bar
    // in the controller's view, placed as if inside it, and hides and shows with the bar.
    const qreal width = platform::Screen::main().width();
    // On a 375-pt screen x is (375 − 48.5) / 2 = 163.25.
    const QRectF centreFrame((width - 48.5) / 2, -8, 48.5, 48);
    m_centreButton = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, centreFrame.translated(m_tabView->pos()), this,
        [this](platform::Button* button) { selectButtonAction(button); }, kCentreButtonTag, QStringLiteral("动态"),
        root);
    m_tabView->installEventFilter(this);

    // Needs the four items built: changeBarByIndex returns early with fewer buttons.
    selectButtonAction(m_tabButtons.value(0));

    // The two border pieces leave a gap for the centre button: at 375 pt the left one ends at
    // 164.75 and the right one starts at 210.5.
    ComponentFactory::viewWithFrame(QRectF(0, 0, (width - 46.5) / 2 + 0.5, 1), m_innerView)
        ->setBackgroundColor(kBorderColor);
    ComponentFactory::viewWithFrame(QRectF((width - 47) / 2 + 46.5, 0, (width - 45) / 2, 1), m_innerView)
        ->setBackgroundColor(kBorderColor);
}

QWidget* ZKTabBarController::setBarItem(int index)
{
    const qreal itemWidth = platform::Screen::main().width() / 5;
    const qreal itemHeight = m_innerView ? m_innerView->height() : 50;
    // Slot 2 of the five stays free for the centre button, so indexes 0 to 3 take slots 0, 1, 3
    // and 4; at 75 pt a slot, index 2 starts at 225.
    const int slot = index >= 2 ? index + 1 : index;

    platform::View* item = ComponentFactory::viewWithFrame(QRectF(slot * itemWidth, 0, itemWidth, itemHeight), nullptr);
    platform::setTag(item, kItemTag + index);

    auto* imageView = new platform::ImageView(item);
    imageView->setGeometry(QRectF(itemWidth / 2 - 22, 0, 44, 44).toRect());
    imageView->setContentMode(platform::ImageView::ContentMode::ScaleAspectFit);
    platform::setTag(imageView, kImageTag + index);
    const QString imageName = index == 0 ? m_barArray.value(0) : m_barNotArray.value(index);
    imageView->setImage(platform::Image::named(imageName, QSizeF(44, 44)));

    platform::Button* button = ComponentFactory::buttonWithType(
        platform::Button::Type::Custom, QRectF(0, 0, itemWidth, itemHeight), this,
        [this](platform::Button* sender) { selectButtonAction(sender); }, item);
    // The tag carries the index back to selectButtonAction: 202 − 200 = 2. The centre button's 204
    // gives 4, which is kCentreIndex.
    platform::setTag(button, kButtonTag + index);
    button->setSelected(index == 0);

    platform::Label* title = ComponentFactory::labelWithFrame(
        QRectF(0, itemHeight - 17, itemWidth, 12), kUnselectedTitleColor, Qt::AlignCenter, platform::Font::system(11),
        m_titlesArray.value(index), QColor(), item);
    platform::setTag(title, kTitleTag + index);
    // Taps on the title reach the button under it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Inserting at index works because creatTabbar builds the items from 0 upwards; the three
    // lists then line up by tab.
    m_imageViews.insert(index, imageView);
    m_tabButtons.insert(index, button);
    m_titleLabels.insert(index, title);
    return item;
}

void ZKTabBarController::selectButtonAction(platform::Button* button)
{
    if (button)
        changeBarByIndex(platform::tag(button) - kButtonTag);
}

void ZKTabBarController::changeBarByIndex(int index)
{
    if (index < 0 || index > kCentreIndex || m_tabButtons.size() < kTabCount)
        return;
    setSelectedIndex(index);

    // After a centre tap no button is selected, so the next tap leaves m_lastButton as it was: tab
    // 1, then centre, then tab 2 keeps 1.
    for (int i = 0; i < kTabCount; ++i) {
        if (m_tabButtons[i]->isSelected()) {
            m_lastButton = i;
            m_tabButtons[i]->setSelected(false);
        }
    }

    // Returning here skips the repaint, so the current tab keeps its highlighted picture and
    // title.
    if (index == kCentreIndex) {
        platform::Dispatch::after(this, kSheetDelaySeconds, [this] { showPictureSheet(); });
        return;
    }

    // Resets all four before marking one, so the previous tab needs no lookup.
    for (int i = 0; i < kTabCount; ++i) {
        m_imageViews[i]->setImage(platform::Image::named(m_barNotArray.value(i), QSizeF(44, 44)));
        m_titleLabels[i]->setTextColor(kTitleColor);
    }
    m_imageViews[index]->setImage(platform::Image::named(m_barArray.value(index), QSizeF(44, 44)));
    m_titleLabels[index]->setTextColor(kSelectedTitleColor);
    m_tabButtons[index]->setSelected(true);
}

void ZKTabBarController::showPictureSheet()
{
    auto* sheet = new platform::ActionSheet(kSheetTitle, this, kCancel, QString(), {kTakePhoto, kChoosePhoto});
    m_sheet = sheet;
    sheet->showInView(view());
}

void ZKTabBarController::actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex)
{
    // Compares titles, not positions, so the order of the buttons does not matter; a cancel
    // matches neither title and does nothing.
    const QString choice = actionSheet->buttonTitleAtIndex(buttonIndex);
    if (choice == kTakePhoto)
        MakePhoto();
    else if (choice == kChoosePhoto)
        fromAlbum();
}

void ZKTabBarController::MakePhoto()
{
    if (!platform::Camera::isCameraAvailable()) {
        WNTips::showSubmitTipView(QStringLiteral("没有可用的相机"));
        return;
    }
    // The single photo goes in as a list so that it passes the same check as album pictures.
    openComposer({platform::Camera::takePhoto()});
}

void ZKTabBarController::fromAlbum()
{
    auto* picker = new platform::AlbumPicker(this);
    picker->setMaximumNumberOfSelection(kAlbumLimit);
    connect(picker, &platform::AlbumPicker::didFinishPickingPhotos, this, &ZKTabBarController::openComposer);
    picker->show();
}

void ZKTabBarController::openComposer(const QList<platform::PickedPhoto>& photos)
{
    QString tip;
    const QList<platform::PickedPhoto> usable = platform::PickedPhoto::withinBound(photos, &tip);
    // A tip alone does not stop the hand-over: the pictures that remain still go on, and only a
    // tip with none left ends it.
    if (!tip.isEmpty()) {
        WNTips::showSubmitTipView(tip);
        if (usable.isEmpty())
            return;
    }
    m_contArr = usable;
    auto* composer = new MCPublishController;
    composer->setImageArr(usable);
    presentViewController(composer, true);
}

bool ZKTabBarController::eventFilter(QObject* watched, QEvent* event)
{
    // These two events report the bar itself being hidden or shown, not an ancestor. The button is
    // no child of the bar and would otherwise stay as it was.
    if (watched == m_tabView && m_centreButton) {
        if (event->type() == QEvent::HideToParent)
            m_centreButton->hide();
        else if (event->type() == QEvent::ShowToParent)
            m_centreButton->show();
    }
    return platform::TabBarController::eventFilter(watched, event);
}
