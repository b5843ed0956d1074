#pragma once

// The node agent's system information facade: one sample, two periodic streams of samples, the
// machine's readiness summary and the diagnostic bundle with its integrity check.
//
//   SystemInfo info = co_await SystemInfoGrpcService::instance().getSystemInfo();
//   auto watch = SystemInfoGrpcService::instance().watchSystemInfo(
//       [this](const SystemInfo& info) { show(info); }, [this](const grpc::Status&) { ... });

#include "core/connection/system_info/system_info.h"
#include "core/grpc/stream_call.h"
#include "core/services/base_grpc_service.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace tolvane {

namespace si = brivanta::facade::system_info;

// A running watch; destroying it cancels the stream.
using SystemInfoWatch = std::unique_ptr<StreamCall<si::WatchSystemInfoRequest, si::SystemInfoResponse>>;
using ResourceUsageWatch = std::unique_ptr<StreamCall<si::WatchSystemInfoRequest, si::ResourceUsage>>;

class SystemInfoGrpcService : public BaseGrpcService {
public:
    static constexpr std::chrono::seconds kWatchInterval{3};
    static constexpr std::chrono::seconds kReadinessSummaryTimeout{15};

    static SystemInfoGrpcService& instance();
    using BaseGrpcService::BaseGrpcService;

    // StateError "本地处理服务不可用" without a channel.
    QCoro::Task<SystemInfo> getSystemInfo() const;
    QCoro::Task<si::ReadinessSummary> getReadinessSummary() const;
    // StateError "诊断包完整性校验失败" unless the bytes match the stated size and SHA-256.
    QCoro::Task<DiagnosticBundle> generateDiagnosticBundle(bool includeKnowledge, bool includeTasks) const;

    // Errors on this stream are dropped: `onDone` always gets OK. Without a channel it ends at once
    // (on the next turn of the event loop) and null is returned.
    SystemInfoWatch watchSystemInfo(std::function<void(const SystemInfo&)> onData,
        std::function<void(const grpc::Status&)> onDone) const;
    // Errors reach `onDone`.
    ResourceUsageWatch watchResourceUsage(std::function<void(const SystemInfo&)> onData,
        std::function<void(const grpc::Status&)> onDone) const;

    // The integrity rule of the bundle: not empty, the stated size, the digest in lower-case hex.
    static bool isBundleIntact(const si::GenerateDiagnosticBundleResponse& response);

protected:
    QString serviceName() const override { return QStringLiteral("SystemInfoGrpcService"); }

private:
    std::shared_ptr<GrpcChannel> channelOrNull() const;
    void requireChannel() const;
};

} // namespace tolvane
