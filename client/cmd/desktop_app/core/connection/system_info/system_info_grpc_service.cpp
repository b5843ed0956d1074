/*
 * Reaches the node agent's system information service through unary calls for a sample, the
 * readiness summary and the diagnostic bundle, and through two server streams for periodic
 * samples. Without a channel, the sample and bundle calls throw a StateError, while the watches
 * return null and report their end later through the event loop. A received bundle passes its
 * integrity check on a worker before the caller sees it. Stream messages are converted to
 * SystemInfo before they reach the caller's handler.
 */
#include "core/connection/system_info/system_info_grpc_service.h"

#include "core/async/clock.h"
#include "core/async/run_on_worker.h"
#include "core/connection/recovery/node_agent_connector.h"
#include "core/utils/app_errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>


namespace tolvane {

namespace {

// The slashes at both ends matter: a gRPC method path has the form "/package.Service/Method", and
// method() only appends the last part.
constexpr const char* kService = "/brivanta.facade.system_info.SystemInfoService/";

std::string method(const char* name)
{
    return std::string(kService) + name;
}

si::WatchSystemInfoRequest watchRequest()
{
    si::WatchSystemInfoRequest request;
    request.mutable_interval()->set_seconds(SystemInfoGrpcService::kWatchInterval.count());
    return request;
}

// Queued so that onDone never runs inside the watch call: the caller has its null handle before
// the end is reported. That null handle cannot cancel the callback, so whatever onDone captures
// must still be alive when the event loop gets to it.
void endAtOnce(std::function<void(const grpc::Status&)> onDone)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), [onDone = std::move(onDone)] {
        if (onDone) {
            onDone(grpc::Status::OK);
        }
    }, Qt::QueuedConnection);
}

[[noreturn]] void failIntegrity()
{
    throw StateError(QStringLiteral("诊断包完整性校验失败"));
}

// Runs on a worker thread and works only on its arguments. The time of receipt stands in when the
// response does not state when the bundle was generated.
DiagnosticBundle checkedBundle(const si::GenerateDiagnosticBundleResponse& response, const QDateTime& receivedAt)
{
    if (!SystemInfoGrpcService::isBundleIntact(response)) {
        failIntegrity();
    }
    DiagnosticBundle bundle;
    bundle.bytes = QByteArray::fromStdString(response.bundle());
    bundle.generatedAt = response.has_generated_at()
        ? QDateTime::fromSecsSinceEpoch(response.generated_at().seconds(), Qt::UTC)
        : receivedAt;
    return bundle;
}

} // namespace

SystemInfoGrpcService& SystemInfoGrpcService::instance()
{
    // Built on the first call and shared by all later ones; C++ makes the initialization of a
    // local static thread-safe.
    static SystemInfoGrpcService service(NodeAgentConnector::instance());
    return service;
}

std::shared_ptr<GrpcChannel> SystemInfoGrpcService::channelOrNull() const
{
    try {
        return channel();
    } catch (const ChannelNotInitializedError&) {
        // Only the missing channel turns into null; any other exception from channel() still
        // reaches the caller.
        return nullptr;
    }
}

void SystemInfoGrpcService::requireChannel() const
{
    if (!channelOrNull()) {
        throw StateError(QStringLiteral("本地处理服务不可用"));
    }
}

bool SystemInfoGrpcService::isBundleIntact(const si::GenerateDiagnosticBundleResponse& response)
{
    const QByteArray bytes = QByteArray::fromStdString(response.bundle());
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    // An empty bundle fails even if its stated size and digest agree with it. toHex() yields
    // lower-case letters, so a digest stated in upper case does not match.
    return !bytes.isEmpty() && bytes.size() == response.size() && response.sha256().size() == 64
        && QByteArray::fromStdString(response.sha256()) == digest;
}

QCoro::Task<SystemInfo> SystemInfoGrpcService::getSystemInfo() const
{
    // Checked before the call so that a missing channel gives this service's own message. Thrown
    // inside a coroutine, the error surfaces where the task is awaited.
    requireChannel();
    auto call = callUnary<si::GetSystemInfoRequest, si::SystemInfoResponse>(method("GetSystemInfo"), {},
        createCallOptions());
    const auto response = co_await call;
    co_return SystemInfo::fromResponse(response);
}

QCoro::Task<si::ReadinessSummary> SystemInfoGrpcService::getReadinessSummary() const
{
    // Unlike the sample and the bundle, this call skips requireChannel(), so a missing channel
    // does not give the StateError raised there. It also sets its own limit of 15 seconds.
    auto call = callUnary<si::GetReadinessSummaryRequest, si::ReadinessSummary>(method("GetReadinessSummary"), {},
        createCallOptions(kReadinessSummaryTimeout));
    co_return co_await call;
}

QCoro::Task<DiagnosticBundle> SystemInfoGrpcService::generateDiagnosticBundle(bool includeKnowledge,
    bool includeTasks) const
{
    requireChannel();
    si::GenerateDiagnosticBundleRequest request;
    request.set_include_knowledge(includeKnowledge);
    request.set_include_tasks(includeTasks);
    auto call = callUnary<si::GenerateDiagnosticBundleRequest, si::GenerateDiagnosticBundleResponse>(
        method("GenerateDiagnosticBundle"), std::move(request), createCallOptions());
    auto response = co_await call;
    // Taken before the digest is computed, so the time spent hashing a large archive does not
    // shift the fallback timestamp.
    const QDateTime receivedAt = clock().nowUtc();
    // An archive may be large: its digest is taken off the UI thread.
    auto shared = std::make_shared<const si::GenerateDiagnosticBundleResponse>(std::move(response));
    // The lambda shares ownership of the response, which keeps it alive on the worker and makes a
    // copy of the lambda cost a pointer rather than the archive.
    QCoro::Task<DiagnosticBundle> checking =
        runOnWorker([shared, receivedAt] { return checkedBundle(*shared, receivedAt); });
    DiagnosticBundle bundle = co_await std::move(checking);
    co_return bundle;
}

SystemInfoWatch SystemInfoGrpcService::watchSystemInfo(std::function<void(const SystemInfo&)> onData,
    std::function<void(const grpc::Status&)> onDone) const
{
    // Fetched once and handed to the stream below, so the stream opens on the very channel that
    // was tested here.
    auto target = channelOrNull();
    if (!target) {
        endAtOnce(std::move(onDone));
        return nullptr;
    }
    StreamHandlers<si::SystemInfoResponse> handlers;
    handlers.onMessage = [onData = std::move(onData)](const si::SystemInfoResponse& response) {
        // onData is called without a test for emptiness, unlike onDone, so callers must pass a
        // callable handler.
        onData(SystemInfo::fromResponse(response));
    };
    // This stream hides its errors: every end is a plain end.
    handlers.onFinished = [onDone = std::move(onDone)](const CallStatus&) {
        if (onDone) {
            onDone(grpc::Status::OK);
        }
    };
    return openServerStream<si::WatchSystemInfoRequest, si::SystemInfoResponse>(std::move(target),
        method("WatchSystemInfo"), watchRequest(), withClientInterceptors({}), std::move(handlers));
}

ResourceUsageWatch SystemInfoGrpcService::watchResourceUsage(std::function<void(const SystemInfo&)> onData,
    std::function<void(const grpc::Status&)> onDone) const
{
    auto target = channelOrNull();
    if (!target) {
        endAtOnce(std::move(onDone));
        return nullptr;
    }
    StreamHandlers<si::ResourceUsage> handlers;
    handlers.onMessage = [onData = std::move(onData)](const si::ResourceUsage& usage) {
        // These samples hold usage figures only; a handler should not read spaces, ids or plugin
        // counts from them.
        onData(SystemInfo::fromResourceUsage(usage));
    };
    handlers.onFinished = [onDone = std::move(onDone)](const CallStatus& end) {
        if (onDone) {
            // The real status is passed on, so a caller can tell a broken stream from one that
            // ended normally, which watchSystemInfo() does not allow.
            onDone(end.status);
        }
    };
    return openServerStream<si::WatchSystemInfoRequest, si::ResourceUsage>(std::move(target),
        method("WatchResourceUsage"), watchRequest(), withClientInterceptors({}), std::move(handlers));
}

} // namespace tolvane
