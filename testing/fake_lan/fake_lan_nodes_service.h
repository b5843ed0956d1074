/*
 * Stands in for the LAN-nodes RPCs by forwarding each one to a script object that the test holds
 * directly. Unary calls fill one response and return; the watch call instead gets a writer,
 * through which its script can send any number of events before the call ends. The script objects
 * know nothing of each other, so a test has to keep their answers consistent itself.
 */
#pragma once

// The node agent's LAN-nodes service, scripted per test: each unary method answers from its
// queue (ScriptedCall), the watch stream plays one script per call (ScriptedStream).
//
//   FakeLanNodesService nodes;
//   nodes.watchPeers.push(StreamScript<ls::PeerEvent>().message(snapshot).stayOpen());
//   nodes.queryPeers.pushSuccess(page);

#include "testing/fake_lan/scripted_stream.h"
#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/lan_share/lan_nodes.grpc.pb.h"

namespace tolvane::test {

namespace ls = brivanta::facade::lan_share;

// Must outlive the server it is registered with, as gRPC keeps only a pointer to it.
class FakeLanNodesService final : public ls::LANNodesService::Service {
public:
    ScriptedCall<ls::ListPeersRequest, ls::ListPeersResponse> listPeers;
    // Separate from listPeers and searchPeers: a page queued here is not seen by the other two.
    ScriptedCall<ls::QueryPeersRequest, ls::QueryPeersResponse> queryPeers;
    ScriptedCall<ls::SearchPeersRequest, ls::SearchPeersResponse> searchPeers;
    // In gRPC's synchronous API a stream lasts until its handler returns, so a script that stays
    // open keeps a server thread busy until the call ends.
    ScriptedStream<ls::WatchPeersRequest, ls::PeerEvent> watchPeers;
    ScriptedCall<ls::GetPeerAccessControlRequest, ls::GetPeerAccessControlResponse> getPeerAccessControl;
    ScriptedCall<ls::ListPeerAccessControlsRequest, ls::ListPeerAccessControlsResponse> listPeerAccessControls;
    // A set only produces its scripted reply. For a later get or list to show the new access, that
    // answer has to be scripted too.
    ScriptedCall<ls::SetPeerAccessControlRequest, ls::SetPeerAccessControlResponse> setPeerAccessControl;
    ScriptedCall<ls::RemovePeerAccessControlRequest, ls::RemovePeerAccessControlResponse> removePeerAccessControl;

    grpc::Status ListPeers(grpc::ServerContext* c, const ls::ListPeersRequest* q, ls::ListPeersResponse* r) override
    {
        return listPeers.serve(c, q, r);
    }
    grpc::Status QueryPeers(grpc::ServerContext* c, const ls::QueryPeersRequest* q, ls::QueryPeersResponse* r) override
    {
        return queryPeers.serve(c, q, r);
    }
    grpc::Status SearchPeers(grpc::ServerContext* c, const ls::SearchPeersRequest* q,
        ls::SearchPeersResponse* r) override
    {
        return searchPeers.serve(c, q, r);
    }
    grpc::Status WatchPeers(grpc::ServerContext* c, const ls::WatchPeersRequest* q,
        grpc::ServerWriter<ls::PeerEvent>* w) override
    {
        return watchPeers.serve(c, q, w);
    }
    grpc::Status GetPeerAccessControl(grpc::ServerContext* c, const ls::GetPeerAccessControlRequest* q,
        ls::GetPeerAccessControlResponse* r) override
    {
        return getPeerAccessControl.serve(c, q, r);
    }
    grpc::Status ListPeerAccessControls(grpc::ServerContext* c, const ls::ListPeerAccessControlsRequest* q,
        ls::ListPeerAccessControlsResponse* r) override
    {
        return listPeerAccessControls.serve(c, q, r);
    }
    grpc::Status SetPeerAccessControl(grpc::ServerContext* c, const ls::SetPeerAccessControlRequest* q,
        ls::SetPeerAccessControlResponse* r) override
    {
        return setPeerAccessControl.serve(c, q, r);
    }
    grpc::Status RemovePeerAccessControl(grpc::ServerContext* c, const ls::RemovePeerAccessControlRequest* q,
        ls::RemovePeerAccessControlResponse* r) override
    {
        return removePeerAccessControl.serve(c, q, r);
    }
};

} // namespace tolvane::test
