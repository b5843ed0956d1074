#pragma once

// The recovery facade of the demo node agent: every fault domain online for whichever profile
// generation and space the app asks about, and a watch that stays quiet until the app ends it.

#include "testing/fake_node_agent/reply_gate.h"

#include "brivanta/facade/recovery/recovery.grpc.pb.h"

#include <string>

namespace tolvane::test {

class DemoRecoveryService final : public brivanta::facade::recovery::RecoveryService::Service {
public:
    explicit DemoRecoveryService(std::string profileId) : profileId_(std::move(profileId)) {}

    grpc::Status GetRecoverySnapshot(grpc::ServerContext* context,
        const brivanta::facade::recovery::GetRecoverySnapshotRequest* request,
        brivanta::facade::recovery::RecoverySnapshotResponse* response) override;
    grpc::Status WatchRecoverySnapshot(grpc::ServerContext* context,
        const brivanta::facade::recovery::WatchRecoverySnapshotRequest* request,
        grpc::ServerWriter<brivanta::facade::recovery::RecoveryWatchEvent>* writer) override;
    grpc::Status RequestReadRecovery(grpc::ServerContext* context,
        const brivanta::facade::recovery::RequestReadRecoveryRequest* request,
        brivanta::facade::recovery::RequestReadRecoveryResponse* response) override;

private:
    std::string profileId_;
    ReplyGate never_;
};

} // namespace tolvane::test
