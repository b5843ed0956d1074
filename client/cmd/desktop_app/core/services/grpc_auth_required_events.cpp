/*
 * Broadcasts through one shared object that sign-in is required, and remembers the event when no
 * listener is connected.
 */
#include "core/services/grpc_auth_required_events.h"

#include <QMetaMethod>

namespace tolvane {

GrpcAuthRequiredEvents& GrpcAuthRequiredEvents::instance()
{
    static GrpcAuthRequiredEvents events;
    return events;
}

void GrpcAuthRequiredEvents::notify()
{
    auto& self = instance();
    static const QMetaMethod signal = QMetaMethod::fromSignal(&GrpcAuthRequiredEvents::authRequired);
    if (!self.isSignalConnected(signal))
        self.pending_ = true;
    // Emitted in either case; with no listener it does nothing. A delivered event leaves an older
    // pending one in place until it is taken.
    emit self.authRequired();
}

bool GrpcAuthRequiredEvents::takePendingEvent()
{
    auto& self = instance();
    const bool pending = self.pending_;
    self.pending_ = false;
    return pending;
}

bool GrpcAuthRequiredEvents::hasPendingEvent()
{
    return instance().pending_;
}

} // namespace tolvane
