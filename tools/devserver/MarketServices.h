#pragma once

namespace devserver {

class DevServer;

// The market list of the main server over the sample market (SampleMarket): services 30301 to
// 30314 page through the cars of a city ("id" = rows already held, "count" = page size), each
// narrowed by its one filter; 30314 lists a dealer's cars wherever the dealer is. Newest on the
// market first unless the sort order says otherwise. The dealers of a city (30315) come with the
// home services.
void registerMarketServices(DevServer& server);

} // namespace devserver
