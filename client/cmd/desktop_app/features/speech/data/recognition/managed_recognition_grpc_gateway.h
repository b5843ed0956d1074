#pragma once

// The managed recognition gateway over the node-agent channel, read at every call so that a
// reconnection is followed at once. Deadlines: adopt 120 s, start 30 s, get 15 s, watch one day,
// cancel and release 15 s. A missing channel throws ChannelNotInitializedError unchanged.
//
//   ManagedRecognitionGrpcGateway gateway(NodeAgentConnector::instance());
//   auto adopted = co_await gateway.adopt(request);   // judged by the caller

#include "features/speech/data/recognition/managed_recognition_gateway.h"

#include "core/services/base_grpc_service.h"

#include <chrono>

namespace tolvane {

class ManagedRecognitionGrpcGateway : public BaseGrpcService, public ManagedRecognitionGateway {
public:
    static constexpr std::chrono::seconds kAdoptTimeout{120};
    static constexpr std::chrono::seconds kStartTimeout{30};
    static constexpr std::chrono::seconds kGetTimeout{15};
    static constexpr std::chrono::seconds kWatchTimeout{86400};
    static constexpr std::chrono::seconds kCancelTimeout{15};
    static constexpr std::chrono::seconds kReleaseTimeout{15};

    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<brivanta::facade::media::ManagedMediaAssetResponse> adopt(
        brivanta::facade::media::AdoptLocalMediaSourceRequest request) override;
    QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> start(
        brivanta::facade::speech::StartManagedMediaRecognitionRequest request) override;
    QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> get(
        brivanta::facade::speech::GetManagedMediaRecognitionRequest request) override;
    SpeechStreamPtr watch(brivanta::facade::speech::WatchManagedMediaRecognitionRequest request,
        SpeechStreamHandlers<brivanta::facade::speech::ManagedMediaRecognitionEvent> handlers) override;
    QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> cancel(
        brivanta::facade::speech::CancelManagedMediaRecognitionRequest request) override;
    QCoro::Task<brivanta::facade::media::ReleaseManagedMediaAssetResponse> release(
        brivanta::facade::media::ReleaseManagedMediaAssetRequest request) override;

protected:
    QString serviceName() const override { return QStringLiteral("ManagedRecognitionGrpcGateway"); }
};

} // namespace tolvane
