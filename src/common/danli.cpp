#include "common/danli.h"

danli* danli::shear()
{
    // A function-local static is made once, also when first calls race.
    static danli instance;
    return &instance;
}
