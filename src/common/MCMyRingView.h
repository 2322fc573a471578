#pragma once

#include "common/PQTableView.h"

// The community tab's 车友圈 list; a class of its own so that
// the screen's shared data source can tell its tables apart.
class MCMyRingView : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
