/*
 * Passes the router's change signal on as its own, so followers need only the base type.
 */
#include "core/startup/root/router_location_source.h"

namespace tolvane {

RouterLocationSource::RouterLocationSource(AppRouter& router, QObject* parent)
    : RouteLocationSource(parent), router_(router)
{
    connect(&router_, &AppRouter::changed, this, &RouteLocationSource::locationChanged);
}

}  // namespace tolvane
