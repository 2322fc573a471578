/*
 * Hands functions to Qt's event loop with a context object: destroying that object drops the
 * pending call, and neither method runs the function before it returns.
 */
#include "platform/Dispatch.h"

#include "platform/Delay.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {

void Dispatch::after(QObject* owner, double seconds, std::function<void()> fn)
{
    QObject* context = owner ? owner : QCoreApplication::instance();
    QTimer::singleShot(Delay::milliseconds(seconds), Qt::PreciseTimer, context, std::move(fn));
}

void Dispatch::async(QObject* owner, std::function<void()> fn)
{
    QObject* context = owner ? owner : QCoreApplication::instance();
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

} // namespace platform
