#pragma once

// The system trust store of the current user as a fake auth facade answers for it when a test
// scripts no reply: each space has a CA of its own, made on first use, which install and remove
// put into and take out of the store, and which export hands out as PEM. Thread-safe (gRPC
// handlers run on gRPC's threads).
//
//   FakeOsTrustStore store;
//   store.getStatus(request, &response);   // OS_TRUST_STATUS_NOT_INSTALLED until installed
//   store.installed("personal");

#include "testing/pki/test_certificate_authority.h"

#include "brivanta/facade/auth/auth.pb.h"

#include <grpcpp/support/status.h>

#include <map>
#include <mutex>
#include <string>

namespace tolvane::test {

class FakeOsTrustStore {
public:
    static constexpr const char* kLocation = "~/.local/share/tolvane-test/trust-store";

    grpc::Status getStatus(const brivanta::facade::auth::GetOSTrustStatusRequest& request,
        brivanta::facade::auth::OSTrustStatusResponse* out);
    grpc::Status listStatuses(const brivanta::facade::auth::ListOSTrustStatusesRequest& request,
        brivanta::facade::auth::ListOSTrustStatusesResponse* out);
    grpc::Status install(const brivanta::facade::auth::InstallSpaceTrustAnchorRequest& request,
        brivanta::facade::auth::OSTrustStatusResponse* out);
    grpc::Status remove(const brivanta::facade::auth::RemoveSpaceTrustAnchorRequest& request,
        brivanta::facade::auth::OSTrustStatusResponse* out);
    grpc::Status exportAnchor(const brivanta::facade::auth::ExportSpaceTrustAnchorRequest& request,
        brivanta::facade::auth::ExportSpaceTrustAnchorResponse* out);

    bool installed(const std::string& spaceId) const;

private:
    struct SpaceAnchor {
        std::string certificatePem;
        std::string fingerprint;
        bool installed = false;
        brivanta::facade::auth::OSTrustScope scope = brivanta::facade::auth::OS_TRUST_SCOPE_UNSPECIFIED;
    };

    // Under mutex_.
    SpaceAnchor& anchorOf(const std::string& spaceId);
    void describe(const std::string& spaceId, const SpaceAnchor& anchor, brivanta::facade::auth::OSTrustStatusResponse* out) const;

    mutable std::mutex mutex_;
    std::map<std::string, SpaceAnchor> anchors_;
};

}  // namespace tolvane::test
