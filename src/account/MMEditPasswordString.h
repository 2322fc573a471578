#pragma once

#include "account/MMRegisterViewString.h"

// The texts of the password forms: the registration form's first rows.
class MMEditPasswordString : public MMRegisterViewString
{};
