#pragma once

// The node agent's last test of a provider, as the app keeps it. A provider that was never tested
// carries the not-validated report, never an `unspecified` one, so it is not usable.
//
//   const auto report = convertProviderValidationReport(response.validation_report());
//   if (report.status == ProviderValidationStatus::passed) ...

#include "features/model_providers/data/model_tool_capability_facts.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// In the enumerations below a member's position is its wire number; unknown numbers read as
// `unspecified`.
enum class ProviderValidationStatus { unspecified, notValidated, passed, failed, stale };
enum class ProviderValidationCheckKind { unspecified, configuration, endpoint, credential, model, capability };
enum class ProviderValidationCheckStatus { unspecified, passed, failed, skipped, notApplicable };
enum class ProviderValidationIssueCode {
    unspecified,
    none,
    invalidConfiguration,
    providerNotFound,
    endpointInvalid,
    networkUnreachable,
    connectionRefused,
    tlsFailed,
    timeout,
    credentialMissing,
    credentialRejected,
    permissionDenied,
    rateLimited,
    quotaExhausted,
    modelNotFound,
    modelAccessDenied,
    capabilityUnsupported,
    responseInvalid,
    serviceUnavailable,
    cancelled,
    internal,
    modelCatalogUnsupported,
    credentialScopeChanged,
    credentialInsecureTransport,
};

struct ProviderValidationCheck {
    ProviderValidationCheckKind kind = ProviderValidationCheckKind::unspecified;
    ProviderValidationCheckStatus status = ProviderValidationCheckStatus::unspecified;
    ProviderValidationIssueCode issueCode = ProviderValidationIssueCode::unspecified;
    int latencyMs = 0;
    bool operator==(const ProviderValidationCheck&) const = default;
};

struct ProviderValidationReport {
    ProviderValidationStatus status = ProviderValidationStatus::notValidated;
    QList<ProviderValidationCheck> checks;
    std::optional<QDateTime> checkedAt;
    int totalLatencyMs = 0;
    // The test sent a real request to the provider, which may be billed.
    bool liveRequestPerformed = false;
    bool mayIncurCost = false;
    int modelContextWindow = 0;
    ModelToolCapabilitySource toolCapabilitySource = ModelToolCapabilitySource::unspecified;
    bool supportsToolCalls = false;
    bool supportsParallelToolCalls = false;

    static ProviderValidationReport notValidated() { return {}; }
    bool operator==(const ProviderValidationReport&) const = default;
};

ProviderValidationReport convertProviderValidationReport(const llm::ProviderValidationReport& message);

} // namespace tolvane
