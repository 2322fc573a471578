#pragma once

namespace devserver {

class DevServer;

// The vehicle-data services over the sample catalogue (:/devserver/vehicle-catalog.json): "1026" every
// brand, "1027" the series of "BRAND", "1028" the models of "BRAND" and "SERIES", each as
// {"RESULT": "100000", "DATAS": [...]} in catalogue order. An unknown brand or series has no rows; a
// request without the key it needs is a bad request.
void registerVehicleServices(DevServer& server);

}  // namespace devserver
