#pragma once

#include "platform/ViewController.h"

// A plain screen with nothing of its own.
class ViewController : public platform::ViewController
{
public:
    using platform::ViewController::ViewController;
};
