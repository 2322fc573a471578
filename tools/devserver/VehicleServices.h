#pragma once

namespace devserver {

class DevServer;

// The vehicle-data services over the sample catalogue (VehicleCatalogue): "1026" every brand
// ({"BRAND"}), "1027" the series of "BRAND" ({"SERIES"}), "1028" the models of "BRAND" and "SERIES"
// ({"NUMBER", "VEHICLE", "FACTORYPRICE"}), each as {"RESULT": "100000", "DATAS": [...]} in catalogue
// order. An unknown brand or series has no rows; a request without the key it needs is a bad request.
void registerVehicleServices(DevServer& server);

} // namespace devserver
