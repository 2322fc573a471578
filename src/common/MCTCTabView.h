#pragma once

#include "common/PQTableView.h"

// The community tab's 吐槽 list; a class of its own so that
// the screen's shared data source can tell its tables apart.
class MCTCTabView : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
