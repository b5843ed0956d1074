#pragma once

// The application's router as a provider, built once per scope, with the sign-in guard as its
// redirect and the page-view recorder of telemetry:
//
//   AppRouter& router = *container.read(appRouterProvider);
//
// The guard applies only once storage is set up; every new storage-readiness value runs the
// redirect again for the current location.

#include "core/router/app_router.h"
#include "core/router/route_sources.h"
#include "core/state/provider.h"

#include <memory>

namespace tolvane {

// Where page views go; until telemetry is wired in, nowhere.
extern const Provider<RouteVisitRecorder> routeVisitRecorderProvider;
extern const Provider<std::shared_ptr<AppRouter>> appRouterProvider;

// The router's redirect over the two inputs it reads.
QCoro::Task<std::optional<QString>> guardRedirect(QPointer<StorageSetupReadyNotifier> storage,
                                                  QPointer<AuthStatusNotifier> auth,
                                                  QString location);

}  // namespace tolvane
