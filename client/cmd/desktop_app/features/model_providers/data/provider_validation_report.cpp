/*
 * Copies the node agent's wire report of a provider test into the app's own value, so the result
 * holds no reference to the message. Enumerations pass through a bounded conversion.
 */
#include "features/model_providers/data/provider_validation_report.h"

#include "core/utils/enum_fallback.h"
#include "features/llm/data/common/wire_time.h"

namespace tolvane {

ProviderValidationReport convertProviderValidationReport(const llm::ProviderValidationReport& message)
{
    ProviderValidationReport report;
    // The second argument is the highest member accepted: stale is 4, so a status of 5 reads as
    // `unspecified`. A member appended to an enumeration must replace it here, or its number is
    // lost.
    report.status = enumOrUnspecified(message.status(), ProviderValidationStatus::stale);
    for (const auto& check : message.checks()) {
        report.checks.append({enumOrUnspecified(check.kind(), ProviderValidationCheckKind::capability),
            enumOrUnspecified(check.status(), ProviderValidationCheckStatus::notApplicable),
            enumOrUnspecified(check.issue_code(), ProviderValidationIssueCode::credentialInsecureTransport),
            check.latency_ms()});
    }
    report.checkedAt = localTimeOf(message.has_checked_at(), message.checked_at());
    report.totalLatencyMs = message.total_latency_ms();
    report.liveRequestPerformed = message.live_request_performed();
    report.mayIncurCost = message.may_incur_cost();
    report.modelContextWindow = message.model_context_window();
    // Without this part the source stays `unspecified` and both flags false.
    if (message.has_model_tool_capabilities()) {
        const auto facts = modelToolCapabilityFactsFromProto(message.model_tool_capabilities());
        report.toolCapabilitySource = facts.source;
        report.supportsToolCalls = facts.supportsToolCalls;
        report.supportsParallelToolCalls = facts.supportsParallelToolCalls;
    }
    return report;
}

} // namespace tolvane
