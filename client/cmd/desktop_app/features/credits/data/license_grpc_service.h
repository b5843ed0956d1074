#pragma once

// The license facade's credit calls. They never throw: a missing or unusable balance is none,
// with a log line that says why; a failed ledger page is a response with `success` false and
// the public failure's text in `message`.
//
//   std::optional<CreditBalanceView> balance = co_await service.getCreditBalance();
//   GetCreditLedgerResponse page = co_await service.getCreditLedger(direction, 20, spaceId, cursor);

#include "core/log/tagged_logger.h"
#include "core/services/base_grpc_service.h"
#include "core/state/provider.h"
#include "features/credits/domain/credit_balance_view.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace tolvane {

class LicenseGrpcService : public BaseGrpcService {
public:
    static constexpr std::chrono::seconds kCreditCallTimeout{8};

    // `logger` defaults to the component's own ("LicenseGrpc").
    explicit LicenseGrpcService(const ChannelProvider& channels, std::shared_ptr<const TaggedLogger> logger = {});

    QCoro::Task<std::optional<CreditBalanceView>> getCreditBalance() const;
    // The cursor (a previous page's `nextCursor`) is copied into the request.
    QCoro::Task<brivanta::facade::license::GetCreditLedgerResponse> getCreditLedger(
        brivanta::facade::license::CreditLedgerDirection direction, int pageSize, QString spaceId,
        std::optional<brivanta::common::CreditLedgerCursor> cursor = std::nullopt) const;

protected:
    QString serviceName() const override { return QStringLiteral("LicenseGrpcService"); }

private:
    std::shared_ptr<const TaggedLogger> logger_;
};

// The one shared service; a new instance recomputes the app-wide balance.
extern const Provider<std::shared_ptr<const LicenseGrpcService>> licenseServiceProvider;

} // namespace tolvane
