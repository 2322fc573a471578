#pragma once

namespace devserver {

class DevServer;

// The signed-in user's profile: 30720 reads it.
void registerProfileServices(DevServer& server);

}  // namespace devserver
