/*
 * Lets a test script the answers to the three recovery calls and read back the requests that
 * arrived.
 */
#pragma once

// RecoveryService, scripted per test:
//
//   FakeRecoveryService recovery;
//   server.addService(&recovery);
//   recovery.GetRecoverySnapshotReplies.push(UnaryReply<RecoverySnapshotResponse>::success(reply));
//   recovery.WatchRecoverySnapshotScripts.push(StreamScript<RecoveryWatchEvent>().message(e).stayOpen());
//   recovery.RequestReadRecoveryRequests.last()->domain();

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/recovery/recovery.grpc.pb.h"

namespace tolvane::test {

class FakeRecoveryService final : public brivanta::facade::recovery::RecoveryService::Service {
    // The first macro argument names both the rpc and the members a test works with, such as
    // GetRecoverySnapshotReplies and GetRecoverySnapshotRequests, so renaming it breaks the tests
    // that use them. The two unary calls take queued replies; the watch takes stream scripts.
    TOLVANE_FAKE_UNARY(GetRecoverySnapshot, brivanta::facade::recovery::GetRecoverySnapshotRequest,
        brivanta::facade::recovery::RecoverySnapshotResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchRecoverySnapshot, brivanta::facade::recovery::WatchRecoverySnapshotRequest,
        brivanta::facade::recovery::RecoveryWatchEvent)
    TOLVANE_FAKE_UNARY(RequestReadRecovery, brivanta::facade::recovery::RequestReadRecoveryRequest,
        brivanta::facade::recovery::RequestReadRecoveryResponse)
};

} // namespace tolvane::test
