/*
 * Pages sideways through four pictures and asks for the main screen when the button on the last
 * one is tapped. loadView makes the collection view, then viewDidLoad fills the picture names and
 * registers this object as the data source that supplies the cells. The tap travels through
 * changeController to the mainScreenRequested signal, so whoever listens to it decides what
 * follows.
 */
#include "app/TRQNewFeatureControlle.h"

#include "app/TRQNewFeatureCell.h"
#include "common/ComponentFactory.h"
#include "platform/CollectionView.h"
#include "platform/Image.h"
#include "platform/Screen.h"

TRQNewFeatureControlle::TRQNewFeatureControlle(QObject* parent)
    : platform::ViewController(parent)
{
}

void TRQNewFeatureControlle::loadView()
{
    m_collectionView = new platform::CollectionView;
    m_collectionView->resize(platform::Screen::main().bounds().size().toSize());
    // An item as large as the screen and no line spacing make one page step equal one picture.
    m_collectionView->setItemSize(platform::Screen::main().bounds().size());
    m_collectionView->setMinimumLineSpacing(0);
    m_collectionView->setScrollDirection(platform::CollectionView::ScrollDirection::Horizontal);
    setView(m_collectionView);
}

void TRQNewFeatureControlle::viewDidLoad()
{
    m_imageArr = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    m_collectionView->setPagingEnabled(true);
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setBounces(false);
    // Set after m_imageArr is filled, since the item count comes from that list.
    m_collectionView->setDataSource(this);
}

int TRQNewFeatureControlle::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_imageArr.size());
}

platform::CollectionViewCell* TRQNewFeatureControlle::cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                                             const platform::IndexPath& indexPath)
{
    auto* cell = qobject_cast<TRQNewFeatureCell*>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier));
    if (!cell)
        cell = new TRQNewFeatureCell(kCellIdentifier);
    const int page = indexPath.item();
    cell->setImage(platform::Image::named(m_imageArr.value(page), platform::Screen::main().bounds().size()));

    // A reused cell keeps no start button from an earlier last page.
    if (page == m_imageArr.size() - 1) {
        // A reused cell that already has its button keeps it; otherwise one is made without a
        // parent and setStartButton takes it over.
        if (!cell->startButton()) {
            cell->setStartButton(ComponentFactory::buttonWithType(
                platform::Button::Type::Custom, startButtonFrame(), this,
                [this](platform::Button*) { changeController(); }, 0, QStringLiteral("startButton"), nullptr));
        }
    } else {
        cell->setStartButton(nullptr);
    }
    return cell;
}

void TRQNewFeatureControlle::changeController()
{
    emit mainScreenRequested();
}

QRectF TRQNewFeatureControlle::startButtonFrame()
{
    const platform::Screen& screen = platform::Screen::main();
    const qreal height = screen.bounds().height();
    // The first match wins; a height that matches none reaches the last line, where 480 gives y =
    // 480 − 71 = 409.
    if (screen.currentModeSize() == QSizeF(640, 1136))
        return {127, 497, 66, 19};
    if (height == 667)
        return {148, 585, 82, 25};
    if (height == 736)
        return {166, 644, 82, 25};
    // Smaller screens: the small size, centred, as far above the bottom as on the 4-inch screen.
    return {127, height - 71, 66, 19};
}
