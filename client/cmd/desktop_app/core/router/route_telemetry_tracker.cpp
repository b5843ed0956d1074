#include "core/router/route_telemetry_tracker.h"

#include "core/router/app_location.h"

#include <QHash>

namespace tolvane {

namespace {

using namespace brivanta::common;

const QHash<QString, TelemetryRouteId>& routeIds()
{
    static const QHash<QString, TelemetryRouteId> map = {
        {QStringLiteral("/"), TELEMETRY_ROUTE_ID_HOME},
        {QStringLiteral("/file-index"), TELEMETRY_ROUTE_ID_FILE_INDEX},
        {QStringLiteral("/image-tools"), TELEMETRY_ROUTE_ID_IMAGE_TOOLS},
        {QStringLiteral("/document-tools"), TELEMETRY_ROUTE_ID_DOCUMENT_TOOLS},
        {QStringLiteral("/video-tools"), TELEMETRY_ROUTE_ID_VIDEO_TOOLS},
        {QStringLiteral("/convert"), TELEMETRY_ROUTE_ID_CONVERT},
        {QStringLiteral("/llm"), TELEMETRY_ROUTE_ID_LLM},
        {QStringLiteral("/knowledge-base"), TELEMETRY_ROUTE_ID_KNOWLEDGE_BASE},
        {QStringLiteral("/task-monitor"), TELEMETRY_ROUTE_ID_TASK_MONITOR},
        {QStringLiteral("/file-processor"), TELEMETRY_ROUTE_ID_FILE_PROCESSOR},
        {QStringLiteral("/lan-sharing"), TELEMETRY_ROUTE_ID_LAN_SHARING},
        {QStringLiteral("/meeting"), TELEMETRY_ROUTE_ID_MEETING},
        {QStringLiteral("/voice-production"), TELEMETRY_ROUTE_ID_VOICE_PRODUCTION},
        {QStringLiteral("/translation"), TELEMETRY_ROUTE_ID_TRANSLATION},
        {QStringLiteral("/text-analysis"), TELEMETRY_ROUTE_ID_TEXT_ANALYSIS},
        {QStringLiteral("/text-analysis/classifier"), TELEMETRY_ROUTE_ID_CLASSIFIER},
        {QStringLiteral("/environment"), TELEMETRY_ROUTE_ID_ENVIRONMENT},
        {QStringLiteral("/environment/gpu"), TELEMETRY_ROUTE_ID_ENV_GPU},
        {QStringLiteral("/environment/cpu"), TELEMETRY_ROUTE_ID_ENV_CPU},
        {QStringLiteral("/environment/memory"), TELEMETRY_ROUTE_ID_ENV_MEMORY},
        {QStringLiteral("/environment/disk"), TELEMETRY_ROUTE_ID_ENV_DISK},
        {QStringLiteral("/environment/os"), TELEMETRY_ROUTE_ID_ENV_OS},
        {QStringLiteral("/settings"), TELEMETRY_ROUTE_ID_SETTINGS},
        {QStringLiteral("/settings/profile"), TELEMETRY_ROUTE_ID_PROFILE_EDIT},
        {QStringLiteral("/settings/spaces"), TELEMETRY_ROUTE_ID_SPACE_MANAGEMENT},
        {QStringLiteral("/auth/required"), TELEMETRY_ROUTE_ID_AUTH_REQUIRED},
        {QStringLiteral("/settings/credits"), TELEMETRY_ROUTE_ID_CREDIT_LEDGER},
        {QStringLiteral("/settings/support"), TELEMETRY_ROUTE_ID_SUPPORT},
    };
    return map;
}

}  // namespace

RouteTelemetryTracker::RouteTelemetryTracker(RouteVisitRecorder recorder)
    : recorder_(std::move(recorder))
{
}

TelemetryRouteId RouteTelemetryTracker::routeIdForPath(const QString& path)
{
    return routeIds().value(path, TELEMETRY_ROUTE_ID_NOT_FOUND);
}

QCoro::Task<void> RouteTelemetryTracker::track(QString location)
{
    const TelemetryRouteId id = routeIdForPath(AppLocation::parse(location).path);
    if (lastReported_ == id) {
        co_return;
    }
    // Remembered before the recorder runs, so two quick calls report the new id once.
    lastReported_ = id;
    co_await recorder_(id);
}

}  // namespace tolvane
