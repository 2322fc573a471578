#pragma once

#include "common/PQTableView.h"

// The community tab's 攻略 list; a class of its own so that
// the screen's shared data source can tell its tables apart.
class MCGLTabV : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
