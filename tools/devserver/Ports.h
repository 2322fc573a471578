#pragma once

#include <QtGlobal>

namespace devserver {

// The four servers' ports; 0 asks for a free port.
struct Ports
{
    quint16 main = 5666;
    quint16 vehicle = 5660;
    quint16 upload = 5661;
    quint16 forum = 8082;

    static Ports anyFree() { return {0, 0, 0, 0}; }
};

} // namespace devserver
