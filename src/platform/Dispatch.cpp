#include "platform/Dispatch.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform {

void Dispatch::after(QObject* owner, double seconds, std::function<void()> fn)
{
    const int ms = int(std::lround(std::max(0.0, seconds) * 1000.0));
    QObject* context = owner ? owner : QCoreApplication::instance();
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(fn));
}

void Dispatch::async(QObject* owner, std::function<void()> fn)
{
    QObject* context = owner ? owner : QCoreApplication::instance();
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

}  // namespace platform
