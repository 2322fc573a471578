#pragma once

namespace devserver {

class DevServer;

// The main server's wallet (30701 to 30712, 30715, 30726 to 30728): per signed-in user points with
// their records, a change balance with its records, coupons (some expired), bank cards and the pay
// password, kept only as a salted hash. A wallet is made with sample contents on its user's first
// wallet request. Promo codes: "MC2026" gives a coupon, "JIFEN500" 500 points, each once per user
// (100702 after); "OLD2015" has expired (100701); any other code is unknown (100700).
void registerWalletServices(DevServer& server);

}  // namespace devserver
