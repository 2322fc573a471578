#pragma once

#include <QObject>

#include <utility>

namespace platform {

// Observed properties: a Q_PROPERTY whose setter emits its NOTIFY signal on every set, also when
// the value is unchanged, before it returns. observe() connects a handler to such a signal for as
// long as the context lives; the handler runs synchronously inside the setter with the new value.
// An observer that answers a state change sets the property back to its idle value, which notifies
// once more with the idle value; handlers ignore that one.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection observe(Sender* sender, Signal signal, const QObject* context, Handler&& handler)
{
    return QObject::connect(sender, signal, context, std::forward<Handler>(handler), Qt::DirectConnection);
}

} // namespace platform
