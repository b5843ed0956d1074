#pragma once

// One verified route receipt as the section shows it, and the section's state. Only
// mapExecutionRouteReceipt makes receipt views; only the controller makes view states.

#include "features/run_workspace/routes/domain/execution_route_failure.h"
#include "features/run_workspace/routes/domain/route_enums.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

struct RouteResourceLimits {
    qint64 maxRequestBytes = 0;
    qint64 maxResponseBytes = 0;
    qint64 maxQueueMilliseconds = 0;
    qint64 maxExecutionMilliseconds = 0;
    qint64 maxCpuMilliseconds = 0;
    qint64 maxGpuMemoryBytes = 0;

    bool operator==(const RouteResourceLimits&) const = default;
};

struct RouteAttemptSummary {
    RouteFailureStage stage = RouteFailureStage::none;
    qint64 chargedCreditUnits = 0;

    bool operator==(const RouteAttemptSummary&) const = default;
};

struct ExecutionRouteReceiptView {
    QString operationId;
    QString runId;
    qint64 revision = 0;
    RouteReceiptKind kind = RouteReceiptKind::pending;
    RouteReceiptState state = RouteReceiptState::resolved;
    RouteFailureStage failureStage = RouteFailureStage::none;
    RouteFailureReason failureReason = RouteFailureReason::none;
    RouteCleanupState cleanupState = RouteCleanupState::none;
    RouteDhtChargeDisposition chargeDisposition = RouteDhtChargeDisposition::notApplicable;
    qint64 dhtMaxCreditUnits = 0;
    qint64 chargedCreditUnits = 0;
    RouteResourceLimits limits;
    QList<RouteAttemptSummary> attempts;
    // The receipt's own seal, lower-case hex.
    QString receiptSha256Hex;
    // SHA-256 of the receipt as received; two readings of one revision must agree on it.
    QString wireSha256Hex;

    bool isTerminal() const;
    bool operator==(const ExecutionRouteReceiptView&) const = default;
};

struct ExecutionRouteViewState {
    ExecutionRoutePhase phase = ExecutionRoutePhase::loading;
    QList<ExecutionRouteReceiptView> receipts;
    // Set only in phase failed.
    std::optional<ExecutionRouteFailure> failure;
    // Re-reading stopped while receipts were still open.
    bool pollingExhausted = false;

    bool hasNonTerminal() const;
    bool operator==(const ExecutionRouteViewState&) const = default;
};

}  // namespace tolvane
