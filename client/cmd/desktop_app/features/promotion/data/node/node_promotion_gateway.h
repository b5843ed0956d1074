#pragma once

// Asks the node agent's AdService for one offer with a 2 s deadline. Transport failures, the
// deadline and cancellation are the call's own: never mapped to public failures, never the
// sign-in prompt.

#include "core/services/base_grpc_service.h"
#include "core/startup/neighbours/promotion_gateway.h"

#include <chrono>

namespace tolvane {

class NodePromotionGateway final : public BaseGrpcService, public PromotionGateway {
public:
    using BaseGrpcService::BaseGrpcService;

    static constexpr std::chrono::seconds kDeadline{2};

    std::unique_ptr<PromotionCall> select(const QString& locale, PromotionPage page,
        std::function<void(PromotionResult)> done) override;

protected:
    QString serviceName() const override { return QStringLiteral("NodePromotionGateway"); }
};

}  // namespace tolvane
