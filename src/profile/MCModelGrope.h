#pragma once

#include "profile/MCMainModel.h"

#include <QList>

#include <memory>

// A section of a settings-style list.
class MCModelGrope
{
public:
    QList<std::shared_ptr<MCMainModel>> items;
};
