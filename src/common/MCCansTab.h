#pragma once

#include "common/PQTableView.h"

// The car detail page's parameters tab; a class of its own so that
// the screen's shared data source can tell its tables apart.
class MCCansTab : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
