#pragma once

#include "platform/NaviPosition.h"

namespace platform {

// A point a route passes through: the start, the end or a stop between them.
struct NaviRoutePlanNode
{
    NaviPosition pos;
};

} // namespace platform
