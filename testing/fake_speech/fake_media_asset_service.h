#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/media/assets.grpc.pb.h"

#include <mutex>
#include <set>
#include <string>

namespace tolvane::test {

// ManagedMediaAssetService. Scripted replies come first
// (`AdoptLocalMediaSourceReplies.push(UnaryReply<...>::success(reply))`); without one, an
// adoption adopts the real local file (its size and SHA-256, revision 1) and a release of an
// adopted asset releases it, like the node agent would.
class FakeMediaAssetService final : public brivanta::facade::media::ManagedMediaAssetService::Service {
public:
    ReplyQueue<UnaryReply<brivanta::facade::media::ManagedMediaAssetResponse>> AdoptLocalMediaSourceReplies;
    RequestLog<brivanta::facade::media::AdoptLocalMediaSourceRequest> AdoptLocalMediaSourceRequests;
    ReplyQueue<UnaryReply<brivanta::facade::media::ReleaseManagedMediaAssetResponse>> ReleaseManagedMediaAssetReplies;
    RequestLog<brivanta::facade::media::ReleaseManagedMediaAssetRequest> ReleaseManagedMediaAssetRequests;

    grpc::Status AdoptLocalMediaSource(grpc::ServerContext* context,
        const brivanta::facade::media::AdoptLocalMediaSourceRequest* request,
        brivanta::facade::media::ManagedMediaAssetResponse* response) override;
    grpc::Status ReleaseManagedMediaAsset(grpc::ServerContext* context,
        const brivanta::facade::media::ReleaseManagedMediaAssetRequest* request,
        brivanta::facade::media::ReleaseManagedMediaAssetResponse* response) override;

    // Assets adopted from real files and not released yet ("assetId:revision").
    std::set<std::string> held() const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> held_;
    int adopted_ = 0;
};

} // namespace tolvane::test
