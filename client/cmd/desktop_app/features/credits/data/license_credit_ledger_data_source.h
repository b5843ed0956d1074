#pragma once

// What the credit ledger page reads: the balance and ledger pages of one space (empty: all),
// through the shared license service.
//
//   LicenseCreditLedgerDataSource source(QString(), service);
//   auto page = co_await source.getLedger(std::nullopt, CREDIT_LEDGER_DIRECTION_ALL, 20);

#include "features/credits/data/license_grpc_service.h"

#include <memory>

namespace tolvane {

class LicenseCreditLedgerDataSource {
public:
    LicenseCreditLedgerDataSource(QString spaceId, std::shared_ptr<const LicenseGrpcService> service)
        : spaceId_(std::move(spaceId)), service_(std::move(service))
    {
    }

    QCoro::Task<std::optional<CreditBalanceView>> getBalance() const { return service_->getCreditBalance(); }
    QCoro::Task<brivanta::facade::license::GetCreditLedgerResponse> getLedger(
        std::optional<brivanta::common::CreditLedgerCursor> cursor,
        brivanta::facade::license::CreditLedgerDirection direction, int pageSize) const
    {
        return service_->getCreditLedger(direction, pageSize, spaceId_, std::move(cursor));
    }

private:
    QString spaceId_;
    std::shared_ptr<const LicenseGrpcService> service_;
};

}  // namespace tolvane
