/*
 * Creates the one shared notifier on first use and returns it.
 */
#include "platform/PayPasswordNotifications.h"

namespace platform {

PayPasswordNotifications* PayPasswordNotifications::shared()
{
    static PayPasswordNotifications notifications;
    return &notifications;
}

} // namespace platform
