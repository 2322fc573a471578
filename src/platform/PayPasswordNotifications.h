#pragma once

#include <QObject>

namespace platform {

// Process-wide news of every pay-password sheet's buttons, for screens that act on any sheet's
// confirm or close whoever showed it. Carries no digits.
class PayPasswordNotifications : public QObject
{
    Q_OBJECT
public:
    static PayPasswordNotifications* shared();

signals:
    // "确定" was tapped on a sheet (also with fewer than six digits).
    void confirmTapped();
    // "关闭" was tapped on a sheet.
    void closeTapped();

private:
    PayPasswordNotifications() = default;
};

} // namespace platform
