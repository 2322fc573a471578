#pragma once

namespace devserver {

class DevServer;

// The main server's wallet (30701 to 30713, 30715 to 30718, 30726 to 30728): per signed-in user points with
// their records, a change balance with its records, coupons (some expired), bank cards and the pay
// password, kept only as a salted hash. A wallet is made with sample contents on its user's first
// wallet request. Promo codes: "MC2026" gives a coupon, "JIFEN500" 500 points, each once per user
// (100702 after); "OLD2015" has expired (100701); a code a dealer created (30702) gives its coupon
// to anyone but its creator (100718); any other code is unknown (100700). A withdrawal (30713) needs
// one of the user's cards and the pay password and lowers the balance, adding a record; the pay
// password is set once (30727; 100717 when there is one, and for the others sent while the first is
// hashed, once it is kept), then changes with the old one (30716) or
// with a 30717 code (30718). Wrong pay passwords in a row lock withdrawal and change for a while
// (100716), as the accounts count them. The rules addresses (30703, 30706, 30708) name pages this server
// serves as a GET of service "rulesPage".
void registerWalletServices(DevServer& server);

} // namespace devserver
