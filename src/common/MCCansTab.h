#pragma once

#include "common/PQTableView.h"

// The car detail page's parameters tab; a class of its own so that the page's
// tables can be told apart.
class MCCansTab : public PQTableView
{
    Q_OBJECT

public:
    using PQTableView::PQTableView;
};
