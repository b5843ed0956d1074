#pragma once

// Reports each shown location once per change as an anonymous page view:
//
//   RouteTelemetryTracker tracker(recorder);
//   co_await tracker.track(QStringLiteral("/settings?tab=1"));   // TELEMETRY_ROUTE_ID_SETTINGS
//   co_await tracker.track(QStringLiteral("/settings"));         // same id again: nothing

#include "brivanta/common/telemetry.pb.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace tolvane {

using TelemetryRouteId = brivanta::common::TelemetryRouteId;
using RouteVisitRecorder = std::function<QCoro::Task<void>(TelemetryRouteId)>;

class RouteTelemetryTracker {
public:
    explicit RouteTelemetryTracker(RouteVisitRecorder recorder);

    // The page-view id of a path; paths without one are "not found".
    static TelemetryRouteId routeIdForPath(const QString& path);

    QCoro::Task<void> track(QString location);

private:
    RouteVisitRecorder recorder_;
    std::optional<TelemetryRouteId> lastReported_;
};

}  // namespace tolvane
