/*
 * Runs the subsystems' register functions on one server, which is how it comes to have handlers
 * written in code; a subsystem added later answers nothing until its call stands here.
 */
#include "devserver/ServiceCatalog.h"

#include "devserver/AccountServices.h"
#include "devserver/AppraisalServices.h"
#include "devserver/BuyServices.h"
#include "devserver/CarDetailServices.h"
#include "devserver/DevServer.h"
#include "devserver/ForumServices.h"
#include "devserver/HomeServices.h"
#include "devserver/MarketServices.h"
#include "devserver/OfferServices.h"
#include "devserver/ProfileServices.h"
#include "devserver/SellServices.h"
#include "devserver/VehicleServices.h"
#include "devserver/WalletServices.h"

namespace devserver {

void registerAllServices(DevServer& server)
{
    // One call per subsystem, e.g. registerAccountServices(server); services answered from
    // sample files alone need none.
    registerAccountServices(server);
    registerAppraisalServices(server);
    registerBuyServices(server);
    registerCarDetailServices(server);
    registerForumServices(server);
    registerHomeServices(server);
    registerMarketServices(server);
    registerProfileServices(server);
    // This call makes the SellServices object as a child of the server, so
    // SellServices::of(server) has nothing to return before it has run.
    registerSellServices(server);
    registerOfferServices(server);
    registerVehicleServices(server);
    registerWalletServices(server);
}

} // namespace devserver
