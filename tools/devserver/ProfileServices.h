#pragma once

#include <QString>

namespace devserver {

class DevServer;

// What the about page's 30719 answers.
inline constexpr const char* kAboutWebsite = "https://www.mingcheng-auto.cn/";
inline constexpr const char* kAboutTelephone = "400-650-5666";
inline constexpr const char* kAboutTermsUrl = "https://www.mingcheng-auto.cn/terms.html";

// Each signed-in user's profile (30720 read, 30721 save), car (30722 read, 30725 save) and push
// choice (30724 read, 30723 set); the about page's addresses (30719).
void registerProfileServices(DevServer& server);

// The head image a login reply carries for the phone: the one its profile keeps, or the one a new
// profile starts with; empty when the server has no profile services.
QString headImageOf(const DevServer& server, const QString& phone);

} // namespace devserver
