/*
 * Stands in for the gRPC service that lists, installs, switches and removes plug-in models and
 * handles quarantined snapshots. Each entry of the class ties one RPC to its request and response
 * types, and the macro supplies the member that a test or the demo fills before calls arrive: the
 * method's name plus `Replies` for a unary call, or plus `Scripts` for a server stream. No answer
 * is fixed here; installSamplePluginModels sets the demo's fallbacks on these members.
 */
#pragma once

// The node agent's model-management service for tests: scripted replies and streams per method
// (`InstallPluginModelScripts.push(...)`, `SubscribePluginModelStatusScripts.setFallback(...)`).

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/client/plugins/management/plugin_model.grpc.pb.h"

namespace tolvane::test {

// The generated base class answers UNIMPLEMENTED for a method that is not overridden, so an RPC
// added to the proto needs its own entry here before it can be scripted.
class FakePluginModelManagementService final
    : public brivanta::client::plugins::management::PluginModelManagementService::Service {
    // The macro has to match the RPC's kind in the proto, and the types those of the generated
    // method. Installing is a stream of the same events as the status subscription, while
    // enabling, disabling and uninstalling are single replies.
    TOLVANE_FAKE_UNARY(ListPluginModels, brivanta::client::plugins::management::ListPluginModelsRequest,
        brivanta::client::plugins::management::ListPluginModelsResponse)
    TOLVANE_FAKE_SERVER_STREAM(SubscribePluginModelStatus,
        brivanta::client::plugins::management::SubscribePluginModelStatusRequest,
        brivanta::client::plugins::management::PluginModelStatusEvent)
    TOLVANE_FAKE_SERVER_STREAM(InstallPluginModel, brivanta::client::plugins::management::PluginModelOperationRequest,
        brivanta::client::plugins::management::PluginModelStatusEvent)
    TOLVANE_FAKE_UNARY(EnablePluginModel, brivanta::client::plugins::management::PluginModelOperationRequest,
        brivanta::client::plugins::management::PluginModelOperationResponse)
    TOLVANE_FAKE_UNARY(DisablePluginModel, brivanta::client::plugins::management::PluginModelOperationRequest,
        brivanta::client::plugins::management::PluginModelOperationResponse)
    TOLVANE_FAKE_UNARY(UninstallPluginModel, brivanta::client::plugins::management::PluginModelOperationRequest,
        brivanta::client::plugins::management::PluginModelOperationResponse)
    TOLVANE_FAKE_UNARY(CancelPluginModelOperation, brivanta::client::plugins::management::CancelPluginModelOperationRequest,
        brivanta::client::plugins::management::PluginModelOperationResponse)
    TOLVANE_FAKE_UNARY(ListQuarantinedModelSnapshots,
        brivanta::client::plugins::management::ListQuarantinedModelSnapshotsRequest,
        brivanta::client::plugins::management::ListQuarantinedModelSnapshotsResponse)
    TOLVANE_FAKE_UNARY(DeleteQuarantinedModelSnapshot,
        brivanta::client::plugins::management::DeleteQuarantinedModelSnapshotRequest,
        brivanta::client::plugins::management::DeleteQuarantinedModelSnapshotResponse)
};

} // namespace tolvane::test
