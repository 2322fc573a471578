#pragma once

#include "common/PQTableView.h"

// The car detail page's inspection tab; a class of its own so that
// the screen's shared data source can tell its tables apart.
class MCJianCTan : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
