#pragma once

#include "common/PQTableView.h"

// The car detail page's overview tab; a class of its own so that
// the screen's shared data source can tell its tables apart.
class MCCheGTab : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
