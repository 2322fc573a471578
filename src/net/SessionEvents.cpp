#include "net/SessionEvents.h"

#include <QCoreApplication>
#include <QPointer>

SessionEvents::SessionEvents(QObject* parent)
    : QObject(parent)
{
}

SessionEvents* SessionEvents::instance()
{
    // Owned by the application object, so it goes with it.
    static QPointer<SessionEvents> events;
    if (!events)
        events = new SessionEvents(QCoreApplication::instance());
    return events;
}
