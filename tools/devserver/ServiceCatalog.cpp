#include "devserver/ServiceCatalog.h"

#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"
#include "devserver/ForumServices.h"
#include "devserver/HomeServices.h"
#include "devserver/MarketServices.h"
#include "devserver/ProfileServices.h"
#include "devserver/VehicleServices.h"

namespace devserver {

void registerAllServices(DevServer& server)
{
    // One call per subsystem, e.g. registerAccountServices(server); services answered from
    // sample files alone need none.
    registerAccountServices(server);
    registerForumServices(server);
    registerHomeServices(server);
    registerMarketServices(server);
    registerProfileServices(server);
    registerVehicleServices(server);
}

}  // namespace devserver
