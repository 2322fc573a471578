#pragma once

#include "platform/IndexPath.h"
#include "platform/ScrollViewDelegate.h"

namespace platform {

class CollectionView;
class CollectionViewCell;

// What a collection tells its delegate. Every method is optional.
class CollectionViewDelegate : public ScrollViewDelegate
{
public:
    virtual void willDisplayCell(CollectionView*, CollectionViewCell*, const IndexPath&) {}
    virtual void didSelectItemAtIndexPath(CollectionView*, const IndexPath&) {}
    // The item left the visible area (scrolled away); the cell goes back to the reuse queue after.
    virtual void didEndDisplayingCell(CollectionView*, CollectionViewCell*, const IndexPath&) {}
};

} // namespace platform
