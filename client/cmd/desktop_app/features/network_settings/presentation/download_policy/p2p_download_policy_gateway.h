#pragma once

// Where the download approval policy dialog reads and saves a space's policy; its one
// implementation calls the P2P file client. Failures pass through unchanged.
//
//   GrpcP2PDownloadPolicyGateway gateway(scope.read(p2pFileDownloadServiceProvider));
//   lan::P2PFileDownloadApprovalPolicy policy = co_await gateway.load(spaceId);

#include "features/conversation_tools/reference_files/service/p2p_file_download_service.h"

namespace tolvane {

class P2PDownloadPolicyGateway {
public:
    virtual ~P2PDownloadPolicyGateway() = default;
    virtual QCoro::Task<lan::P2PFileDownloadApprovalPolicy> load(QString spaceId) const = 0;
    virtual QCoro::Task<lan::P2PFileDownloadApprovalPolicy> save(P2PApprovalPolicyChange change) const = 0;
};

class GrpcP2PDownloadPolicyGateway final : public P2PDownloadPolicyGateway {
public:
    explicit GrpcP2PDownloadPolicyGateway(const P2PFileDownloadService* service) : service_(service) {}
    QCoro::Task<lan::P2PFileDownloadApprovalPolicy> load(QString spaceId) const override
    {
        return service_->getApprovalPolicy(std::move(spaceId));
    }
    QCoro::Task<lan::P2PFileDownloadApprovalPolicy> save(P2PApprovalPolicyChange change) const override
    {
        return service_->updateApprovalPolicy(std::move(change));
    }

private:
    const P2PFileDownloadService* service_;
};

} // namespace tolvane
