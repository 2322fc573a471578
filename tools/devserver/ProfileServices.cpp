#include "devserver/ProfileServices.h"

#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"

namespace devserver {

void registerProfileServices(DevServer& server)
{
    server.registerMainService(QStringLiteral("30720"), [&server](const QVariantMap& form) {
        const AccountServices* accounts = AccountServices::of(server);
        const QString phone = accounts ? accounts->signedInPhone(form) : QString();
        if (phone.isEmpty())
            return Reply::result(QStringLiteral("100004"));
        // A profile nobody has edited yet.
        return Reply::success({{QStringLiteral("nickName"), QString()},
                               {QStringLiteral("message"), QString()},
                               {QStringLiteral("iconUrl"), QStringLiteral("sample/car-2.png")},
                               {QStringLiteral("account"), phone},
                               {QStringLiteral("sex"), QString()},
                               {QStringLiteral("birth"), QString()},
                               {QStringLiteral("location"), QString()}});
    });
}

}  // namespace devserver
