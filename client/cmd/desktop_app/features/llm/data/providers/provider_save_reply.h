#pragma once

// The one contract by which the app reads the replies of adding and updating a provider:
//   error, success false      -> a failed call, described by the error
//   error, success true       -> a protocol fault
//   no error, success true    -> a result with provider and report; passed only when the report does
//   no error, success false   -> a result that did not pass, with its report
// A reply without what its row requires is a protocol fault.

#include "features/llm/data/common/llm_reply_error.h"

#include "core/services/common_public_failure.h"

#include "brivanta/facade/llm/providers_models.pb.h"

#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ProviderSaveResult {
    bool passed = false;
    std::optional<llm::ProviderDetail> provider;
    llm::ProviderValidationReport report;
};

// For AddProviderResponse and UpdateProviderResponse. Throws CommonPublicFailure for a failed
// call and LlmReplyError for a protocol fault.
template <class Response>
ProviderSaveResult readProviderSave(const Response& response)
{
    if (response.has_error()) {
        if (response.success())
            throw LlmReplyError("provider reply carries an error beside success");
        throw commonPublicFailureFromError(&response.error());
    }
    if (!response.has_validation_report() || (response.success() && !response.has_provider()))
        throw LlmReplyError("provider reply lacks its result");
    ProviderSaveResult result;
    result.report = response.validation_report();
    if (response.has_provider())
        result.provider = response.provider();
    result.passed = response.success()
        && result.report.status() == llm::PROVIDER_VALIDATION_STATUS_PASSED;
    return result;
}

} // namespace tolvane
