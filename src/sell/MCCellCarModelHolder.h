#pragma once

#include <memory>

class MMSaleCarCellModel;

// A screen that shows one sale order handed to it, as the dealers' offer list does: the sale records
// open it by name and hand it the tapped order through this.
class MCCellCarModelHolder
{
public:
    virtual ~MCCellCarModelHolder() = default;
    virtual void setCellCarModel(std::shared_ptr<MMSaleCarCellModel> model) = 0;
};
