#pragma once

namespace devserver {

class DevServer;

// Every subsystem registers its services in a file of its own (e.g. AccountServices.cpp with
// registerAccountServices) and adds one call to registerAllServices.
void registerAllServices(DevServer& server);

} // namespace devserver
