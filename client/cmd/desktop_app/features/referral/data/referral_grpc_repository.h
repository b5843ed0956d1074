/*
 * Declares the gRPC implementation of the repository interface, in which the public coroutines
 * share one private call template and differ in their messages and checks.
 */
#pragma once

// ReferralRepository over the node agent's ReferralFacadeService, 30 s per call.

#include "core/services/base_grpc_service.h"
#include "core/state/provider.h"
#include "features/referral/data/referral_repository.h"

#include <memory>

namespace tolvane {

class ReferralGrpcRepository : public ReferralRepository, public BaseGrpcService {
public:
    explicit ReferralGrpcRepository(const ChannelProvider& channels) : BaseGrpcService(channels) {}

    QCoro::Task<ReferralOverview> overview() const override;
    QCoro::Task<ReferralPreview> preview(QString code) const override;
    QCoro::Task<ReferralBindingResult> bind(QString code) const override;
    QCoro::Task<ReferralHistoryPage> history(QString pageToken) const override;
    QCoro::Task<ReferralEntry> record(QString bindingId) const override;

protected:
    QString serviceName() const override { return QStringLiteral("ReferralGrpcRepository"); }

private:
    // Defined in the .cpp file, so code elsewhere cannot instantiate it; new calls belong there.
    template <class Request, class Response>
    QCoro::Task<Response> call(const char* method, Request request) const;
    // To be reached through bind only: it lets connection and format errors out as they are, which
    // would break the interface's promise about how a bind fails.
    QCoro::Task<ReferralBindingResult> bindUnguarded(QString code) const;
};

extern const Provider<std::shared_ptr<const ReferralRepository>> referralRepositoryProvider;

}  // namespace tolvane
