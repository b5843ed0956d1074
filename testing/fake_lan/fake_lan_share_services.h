/*
 * Puts the remote browser, transfer, share configuration, LAN configuration and asset sync
 * services behind scripted members, so a test decides what a gRPC client receives. Each override
 * hands its context, request and reply or writer to the matching public member and returns the
 * status that member gives. Unary methods go through ScriptedCall and the one server-streaming
 * method goes through ScriptedStream. The classes hold no other state, so a saved change shows up
 * in a later reply only when the scripts themselves share data. A service method with no override
 * here would get UNIMPLEMENTED from the generated gRPC base class.
 */
#pragma once

// The node agent's remote browser, transfer, share configuration, LAN configuration and analysis
// asset sync services, scripted per test (ScriptedCall per method).
//
//   FakeLanRemoteBrowserService browser;
//   browser.listRemoteDirectory.pushSuccess(listing);
//   FakeLanTransferService transfer;
//   transfer.listCompletedDeliveries.pushSuccess(page1);

#include "testing/fake_lan/scripted_stream.h"
#include "testing/fake_llm/scripted_call.h"

#include "brivanta/facade/lan_share/lan_analysis_asset_sync.grpc.pb.h"
#include "brivanta/facade/lan_share/lan_global_config.grpc.pb.h"
#include "brivanta/facade/lan_share/lan_remote_browser.grpc.pb.h"
#include "brivanta/facade/lan_share/lan_share_config.grpc.pb.h"
#include "brivanta/facade/lan_share/lan_transfer.grpc.pb.h"

namespace tolvane::test {

namespace ls = brivanta::facade::lan_share;

// Serves one unary method. A directory listing depends on the peer, share and path in the request,
// so a script that has to follow navigation must compute its reply from the request, as
// SampleLanAgent does.
class FakeLanRemoteBrowserService final : public ls::LANRemoteBrowserService::Service {
public:
    ScriptedCall<ls::ListRemoteDirectoryRequest, ls::ListRemoteDirectoryResponse> listRemoteDirectory;

    // The signature has to match the generated virtual method exactly. With override, a change in
    // the service definition stops the build here instead of leaving a method that gRPC never
    // calls.
    grpc::Status ListRemoteDirectory(grpc::ServerContext* c, const ls::ListRemoteDirectoryRequest* q,
        ls::ListRemoteDirectoryResponse* r) override
    {
        return listRemoteDirectory.serve(c, q, r);
    }
};

// Creating a job and listing deliveries are scripted separately. A job made through
// createDownloadJob does not turn up in listCompletedDeliveries unless a test scripts it there.
class FakeLanTransferService final : public ls::LANTransferService::Service {
public:
    ScriptedCall<ls::CreateDownloadJobRequest, ls::CreateDownloadJobResponse> createDownloadJob;
    // The message types carry LAN in their names while the RPC method does not, so the member
    // follows the method's name.
    ScriptedCall<ls::ListCompletedLANDeliveriesRequest, ls::ListCompletedLANDeliveriesResponse> listCompletedDeliveries;

    grpc::Status CreateDownloadJob(grpc::ServerContext* c, const ls::CreateDownloadJobRequest* q,
        ls::CreateDownloadJobResponse* r) override
    {
        return createDownloadJob.serve(c, q, r);
    }
    grpc::Status ListCompletedDeliveries(grpc::ServerContext* c, const ls::ListCompletedLANDeliveriesRequest* q,
        ls::ListCompletedLANDeliveriesResponse* r) override
    {
        return listCompletedDeliveries.serve(c, q, r);
    }
};

// Create, delete and list have one script each and no common store. To have a created share listed
// afterwards, give the three scripts shared state, the way the policy scripts of the sample agent
// share one store.
class FakeLanShareConfigService final : public ls::LANShareConfigService::Service {
public:
    ScriptedCall<ls::CreateShareConfigRequest, ls::CreateShareConfigResponse> createShareConfig;
    ScriptedCall<ls::DeleteShareConfigRequest, ls::DeleteShareConfigResponse> deleteShareConfig;
    ScriptedCall<ls::ListShareConfigsRequest, ls::ListShareConfigsResponse> listShareConfigs;

    grpc::Status CreateShareConfig(grpc::ServerContext* c, const ls::CreateShareConfigRequest* q,
        ls::CreateShareConfigResponse* r) override
    {
        return createShareConfig.serve(c, q, r);
    }
    grpc::Status DeleteShareConfig(grpc::ServerContext* c, const ls::DeleteShareConfigRequest* q,
        ls::DeleteShareConfigResponse* r) override
    {
        return deleteShareConfig.serve(c, q, r);
    }
    grpc::Status ListShareConfigs(grpc::ServerContext* c, const ls::ListShareConfigsRequest* q,
        ls::ListShareConfigsResponse* r) override
    {
        return listShareConfigs.serve(c, q, r);
    }
};

// Reads and writes of the LAN configuration are independent scripts. An updateLANConfig reply does
// not alter what getLANConfig returns, so a test that saves and reads back has to script both
// sides.
class FakeLanGlobalConfigService final : public ls::LANGlobalConfigService::Service {
public:
    ScriptedCall<ls::GetLANConfigRequest, ls::GetLANConfigResponse> getLANConfig;
    ScriptedCall<ls::UpdateLANConfigRequest, ls::UpdateLANConfigResponse> updateLANConfig;
    ScriptedCall<ls::SetLANPasswordRequest, ls::SetLANPasswordResponse> setLANPassword;
    ScriptedCall<ls::SetPeerNicknameRequest, ls::SetPeerNicknameResponse> setPeerNickname;

    grpc::Status GetLANConfig(grpc::ServerContext* c, const ls::GetLANConfigRequest* q,
        ls::GetLANConfigResponse* r) override
    {
        return getLANConfig.serve(c, q, r);
    }
    grpc::Status UpdateLANConfig(grpc::ServerContext* c, const ls::UpdateLANConfigRequest* q,
        ls::UpdateLANConfigResponse* r) override
    {
        return updateLANConfig.serve(c, q, r);
    }
    grpc::Status SetLANPassword(grpc::ServerContext* c, const ls::SetLANPasswordRequest* q,
        ls::SetLANPasswordResponse* r) override
    {
        return setLANPassword.serve(c, q, r);
    }
    grpc::Status SetPeerNickname(grpc::ServerContext* c, const ls::SetPeerNicknameRequest* q,
        ls::SetPeerNicknameResponse* r) override
    {
        return setPeerNickname.serve(c, q, r);
    }
};

// Mixes both kinds of call: comparing and pulling are unary, while the sync over several peers
// reports its progress as a stream of events.
class FakeLanAnalysisAssetSyncService final : public ls::LANAnalysisAssetSyncFacadeService::Service {
public:
    ScriptedCall<ls::DiffAnalysisAssetsWithPeerRequest, ls::DiffAnalysisAssetsWithPeerResponse> diffAnalysisAssets;
    // The reply type is the Apply response, not one named after Pull, so scripts for this member
    // must be built with ls::ApplyAnalysisAssetResponse.
    ScriptedCall<ls::PullAnalysisAssetFromPeerRequest, ls::ApplyAnalysisAssetResponse> pullAnalysisAsset;
    ScriptedStream<ls::SyncAnalysisAssetsWithPeersRequest, ls::SyncAnalysisAssetsWithPeersEvent> syncAnalysisAssets;

    grpc::Status DiffAnalysisAssetsWithPeer(grpc::ServerContext* c, const ls::DiffAnalysisAssetsWithPeerRequest* q,
        ls::DiffAnalysisAssetsWithPeerResponse* r) override
    {
        return diffAnalysisAssets.serve(c, q, r);
    }
    grpc::Status PullAnalysisAssetFromPeer(grpc::ServerContext* c, const ls::PullAnalysisAssetFromPeerRequest* q,
        ls::ApplyAnalysisAssetResponse* r) override
    {
        return pullAnalysisAsset.serve(c, q, r);
    }
    // A server-streaming method has a writer in place of a reply. The RPC ends when serve returns,
    // so the script decides both the events sent and the moment the client sees the final status.
    grpc::Status SyncAnalysisAssetsWithPeers(grpc::ServerContext* c, const ls::SyncAnalysisAssetsWithPeersRequest* q,
        grpc::ServerWriter<ls::SyncAnalysisAssetsWithPeersEvent>* w) override
    {
        return syncAnalysisAssets.serve(c, q, w);
    }
};

} // namespace tolvane::test
