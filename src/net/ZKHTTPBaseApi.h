#pragma once

#include "net/ZKBaseApiDelegate.h"

// The base of the request clients: adopts the operations without doing anything in them.
class ZKHTTPBaseApi : public ZKBaseApiDelegate
{
public:
    ZKHTTPBaseApi() = default;
    ZKHTTPBaseApi(const ZKHTTPBaseApi&) = delete;
    ZKHTTPBaseApi& operator=(const ZKHTTPBaseApi&) = delete;
};
