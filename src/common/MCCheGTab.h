#pragma once

#include "common/PQTableView.h"

// The car detail page's overview tab; a class of its own so that the page's
// tables can be told apart.
class MCCheGTab : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
