#pragma once

// The one contract by which the app reads the replies of adding and updating a provider:
//   error, success false      -> a failed call, described by the error
//   error, success true       -> a protocol fault
//   no error, success true    -> a result with provider and report; passed only when the report does
//   no error, success false   -> a result that did not pass, with its report
// A reply without what its row requires is a protocol fault. Faults name the operation
// ("addProvider returned an incomplete success response"), so the log says which save broke.

#include "features/llm/data/common/llm_reply_error.h"

#include "core/services/common_public_failure.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <optional>
#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProviderSaveResult {
    bool passed = false;
    std::optional<llm::ProviderDetail> provider;
    llm::ProviderValidationReport report;
};

// For AddProviderResponse and UpdateProviderResponse; `operation` is "addProvider" or
// "updateProvider". Throws CommonPublicFailure for a failed call and LlmReplyError for a protocol
// fault.
template <class Response>
ProviderSaveResult readProviderSave(const Response& response, const std::string& operation)
{
    if (response.has_error()) {
        if (response.success())
            throw LlmReplyError(operation + " returned success with an error");
        throw commonPublicFailureFromError(&response.error());
    }
    if (response.success() && (!response.has_provider() || !response.has_validation_report()))
        throw LlmReplyError(operation + " returned an incomplete success response");
    if (!response.has_validation_report())
        throw LlmReplyError(operation + " returned an incomplete failure response");
    ProviderSaveResult result;
    result.report = response.validation_report();
    if (response.has_provider())
        result.provider = response.provider();
    result.passed = response.success()
        && result.report.status() == llm::PROVIDER_VALIDATION_STATUS_PASSED;
    return result;
}

} // namespace tolvane
