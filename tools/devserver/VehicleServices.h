#pragma once

namespace devserver {

class DevServer;

// The vehicle-data services over the sample catalogue, the brand reply :/devserver/vehicle/1026.json
// whose brand rows also hold their series and models: "1026" every brand (its rows cut down to
// "BRAND"), "1027" the series of "BRAND", "1028" the models of "BRAND" and "SERIES", each as
// {"RESULT": "100000", "DATAS": [...]} in catalogue order. An unknown brand or series has no rows; a
// request without the key it needs is a bad request.
void registerVehicleServices(DevServer& server);

}  // namespace devserver
