#pragma once

#include "navigation/TRQMapSearchOptionViewController.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegate.h"

namespace platform {
class Label;
} // namespace platform

// The dealer pager: the dealer map's pins over a map of the whole height, one dealer at a time on a
// strip of paging cards at the foot and the page "n/N" under it. Swiping moves the map to the dealer
// shown; a pin brings its card into view.
class TRQNavSelectMapViewController : public TRQMapSearchOptionViewController,
                                      public platform::CollectionViewDataSource,
                                      public platform::CollectionViewDelegate
{
    Q_OBJECT

public:
    static constexpr const char* kCellIdentifier = "CollectionViewIdentifier";

    explicit TRQNavSelectMapViewController(QObject* parent = nullptr);
    ~TRQNavSelectMapViewController() override;

    // The page the strip rests on at offset x with pages w wide: the one more than half in view,
    // within 0 to count − 1.
    static int pageIndex(qreal x, qreal w, int count);

    void viewDidLoad() override;
    void creatTableView() override;
    void didSelectAnnotationView(int placeIndex) override;

    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;
    void didEndDisplayingCell(platform::CollectionView* collectionView, platform::CollectionViewCell* cell,
                              const platform::IndexPath& indexPath) override;

    platform::CollectionView* myCollectionView() const { return m_collectionView; }
    platform::Label* numLable() const { return m_numLable; }

private:
    QPointer<platform::CollectionView> m_collectionView;
    platform::Label* m_numLable = nullptr;
};
