#pragma once

#include "platform/IndexPath.h"

namespace platform {

class CollectionView;
class CollectionViewCell;

// Where a collection gets its items. A cell is asked for only when its item comes into view; return a
// cell from dequeueReusableCellWithReuseIdentifier() when there is one, else a new one. The
// collection owns it.
class CollectionViewDataSource
{
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSections(CollectionView*) { return 1; }
    virtual int numberOfItemsInSection(CollectionView* collectionView, int section) = 0;
    virtual CollectionViewCell* cellForItemAtIndexPath(CollectionView* collectionView, const IndexPath& indexPath) = 0;
};

} // namespace platform
