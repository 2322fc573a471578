/*
 * Turns the dealer map into a pager by replacing its list with a horizontal strip of screen-wide
 * cards and adding a page label below. Cards, pins and page numbers all go by the index into
 * m_searchArray, which ties them together. A tapped pin scrolls the strip; a card leaving the
 * strip makes the page be worked out afresh from the scroll offset, and the label and the map
 * follow it. A tapped card centres the map again on its dealer.
 */
#include "navigation/TRQNavSelectMapViewController.h"

#include "common/ComponentFactory.h"
#include "common/ScreenRegistry.h"
#include "common/StringAdditions.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewCell.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/View.h"

#include <cmath>

namespace {

const QColor kPageColour(253, 109, 61);

// The variable exists for its initialiser, which registers the class under this name during static
// initialisation; nothing reads the value.
[[maybe_unused]] const bool registered = ScreenRegistry::add<TRQNavSelectMapViewController>(
    "TRQNavSelectMapViewController");

// The page label is a line of its text high, so that "n/N" is read whole at the screen's foot; the
// strip of cards stands on it.
qreal pageLabelHeight()
{
    return qMax<qreal>(10,
                       StringAdditions::measureTextSize(QStringLiteral("1/9"), platform::Font::system(12),
                                                        platform::Screen::main().width())
                           .height());
}

} // namespace

TRQNavSelectMapViewController::TRQNavSelectMapViewController(QObject* parent)
    : TRQMapSearchOptionViewController(parent)
{
}

TRQNavSelectMapViewController::~TRQNavSelectMapViewController()
{
    // The strip is a child of the screen's view, and the QPointer is null if it has already gone.
    // If it is still there, it must drop its pointers to this object, which would otherwise
    // dangle.
    if (m_collectionView) {
        m_collectionView->setDelegate(nullptr);
        m_collectionView->setDataSource(nullptr);
    }
}

int TRQNavSelectMapViewController::pageIndex(qreal x, qreal w, int count)
{
    if (w <= 0 || count <= 0)
        return 0;
    // Half a page is the turning point: with w = 320, x = 150 gives floor(-0.03) + 1 = 0 and x =
    // 170 gives floor(0.03) + 1 = 1. A plain cast to int would round -0.03 up to 0 and turn the
    // page too early.
    const int page = int(std::floor((x - w / 2) / w)) + 1;
    return std::clamp(page, 0, count - 1);
}

void TRQNavSelectMapViewController::viewDidLoad()
{
    TRQMapSearchOptionViewController::viewDidLoad();
    // deleteLater waits for the event loop, so the panel is hidden first to vanish at once. The
    // QPointer m_addressView empties itself on deletion, whereas the two plain pointers below have
    // to be cleared by hand.
    m_addressView->hide();
    m_addressView->deleteLater();
    m_scalingButton = nullptr;
    m_addressImageView = nullptr;
    changeMap();

    const QSizeF s = platform::Screen::main().bounds().size();
    const qreal W = s.width();
    const qreal H = s.height();
    const QFont font = platform::Font::system(12);
    const qreal h = pageLabelHeight();
    m_numLable = ComponentFactory::labelWithFrame(QRectF(0, H - h, W, h), kPageColour, Qt::AlignCenter, font,
                                                  QStringLiteral("1/%1").arg(m_searchArray.size()), Qt::white, view());
    ComponentFactory::labelWithFrame(QRectF(10, 0, 20, h), kPageColour, Qt::AlignCenter, font, QStringLiteral("<"),
                                     Qt::white, m_numLable);
    ComponentFactory::labelWithFrame(QRectF(W - 20, 0, 20, h), kPageColour, Qt::AlignCenter,
                                     platform::Font::boldSystem(12), QStringLiteral(">"), Qt::white, m_numLable);
    m_numLable->raise();
}

void TRQNavSelectMapViewController::creatTableView()
{
    const QSizeF s = platform::Screen::main().bounds().size();
    m_collectionView = new platform::CollectionView(view());
    m_collectionView->setGeometry(QRectF(0, s.height() - pageLabelHeight() - 54, s.width(), 54).toRect());
    m_collectionView->setScrollDirection(platform::CollectionView::ScrollDirection::Horizontal);
    m_collectionView->setItemSize(QSizeF(s.width(), 54));
    // Screen-wide items without spacing or insets make card k rest at offset k times the width,
    // which pageIndex relies on. A gap here would make the page drift from the card in view.
    m_collectionView->setMinimumLineSpacing(0);
    m_collectionView->setMinimumInteritemSpacing(0);
    m_collectionView->setSectionInset({});
    m_collectionView->setShowsHorizontalScrollIndicator(false);
    m_collectionView->setPagingEnabled(true);
    m_collectionView->setBackgroundColor(Qt::white);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->show();
}

int TRQNavSelectMapViewController::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_searchArray.size());
}

platform::CollectionViewCell*
TRQNavSelectMapViewController::cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                      const platform::IndexPath& indexPath)
{
    const QString identifier = QString::fromLatin1(kCellIdentifier);
    platform::CollectionViewCell* cell = collectionView->dequeueReusableCellWithReuseIdentifier(identifier);
    if (!cell)
        cell = new platform::CollectionViewCell(identifier);
    // A dequeued cell may still show another dealer, so the row is filled on both paths, new or
    // reused.
    fillDealerRow(cell->contentView(), indexPath.row, m_searchArray.at(indexPath.row).name);
    return cell;
}

void TRQNavSelectMapViewController::didSelectItemAtIndexPath(platform::CollectionView*,
                                                             const platform::IndexPath& indexPath)
{
    centreOnPlace(indexPath.row);
}

void TRQNavSelectMapViewController::didSelectAnnotationView(int placeIndex)
{
    // The index is the dealer's place in m_searchArray, not the pin's position among the pins, so
    // it serves directly as the card's row. The label and the map are left to
    // didEndDisplayingCell.
    m_collectionView->scrollToItemAtIndexPath(platform::IndexPath{0, placeIndex}, true);
}

void TRQNavSelectMapViewController::didEndDisplayingCell(platform::CollectionView* collectionView,
                                                         platform::CollectionViewCell*, const platform::IndexPath&)
{
    // The index path passed in belongs to the card that left, so the page comes from the offset
    // instead: 640 at width 320 gives page 2, shown as "3/n".
    const int page = pageIndex(collectionView->contentOffset().x(), collectionView->width(), int(m_searchArray.size()));
    m_numLable->setText(QStringLiteral("%1/%2").arg(page + 1).arg(m_searchArray.size()));
    centreOnPlace(page);
}
