#include "features/llm/data/hooks/lifecycle_hook_requests.h"

#include "features/llm/data/common/llm_request_error.h"

#include <algorithm>
#include <atomic>

namespace tolvane {

namespace LifecycleHookRequests {

bool offersFailurePolicyChoice(llm::LifecycleHookEventKind kind)
{
    return kind == llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_BEFORE_EXECUTE;
}

llm::PreviewLifecycleHookConfigRequest previewRequest(const LifecycleHookChoices& choices,
    const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers)
{
    const QString hookId = choices.hookId.trimmed();
    if (hookId.isEmpty())
        throw LlmRequestError("hook id is blank");
    if (handlers.empty())
        throw LlmRequestError("no lifecycle hook handler is offered");
    const auto handler = choices.handlerId.empty()
        ? handlers.begin()
        : std::find_if(handlers.begin(), handlers.end(),
              [&choices](const auto& h) { return h.handler_id() == choices.handlerId; });
    if (handler == handlers.end())
        throw LlmRequestError("lifecycle hook handler is not offered");
    const auto& kinds = handler->supported_event_kinds();
    if (kinds.empty())
        throw LlmRequestError("lifecycle hook handler supports no event");
    const auto kind = choices.eventKind.value_or(static_cast<llm::LifecycleHookEventKind>(kinds[0]));
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        throw LlmRequestError("event is not supported by the handler");
    if (std::find(kTimeoutChoicesMs.begin(), kTimeoutChoicesMs.end(), choices.timeoutMs) == kTimeoutChoicesMs.end())
        throw LlmRequestError("hook timeout is not one of the offered values");
    switch (choices.permissionProfile) {
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_RESTRICTED:
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD:
    case llm::AGENT_BUILT_IN_PERMISSION_PROFILE_AUTONOMOUS:
        break;
    default:
        throw LlmRequestError("hook permission profile is not built in");
    }
    const bool failRun = offersFailurePolicyChoice(kind)
        && choices.failurePolicy == llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN;

    llm::PreviewLifecycleHookConfigRequest request;
    auto* draft = request.mutable_draft();
    draft->set_hook_id(hookId.toStdString());
    draft->set_handler_id(handler->handler_id());
    draft->set_enabled(choices.enabled);
    draft->add_event_kinds(kind);
    draft->set_timeout_ms(choices.timeoutMs);
    draft->set_failure_policy(failRun ? llm::LIFECYCLE_HOOK_FAILURE_POLICY_FAIL_RUN
                                      : llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);
    draft->mutable_permission_profile()->set_built_in(choices.permissionProfile);
    draft->set_expected_revision(0);
    return request;
}

llm::SaveLifecycleHookConfigRequest saveRequest(const llm::LifecycleHookConfigPreview& preview,
    const QDateTime& now)
{
    if (!preview.has_sealed_config())
        throw LlmRequestError("preview carries no sealed configuration");
    // Two saves within one millisecond must not share an idempotence key.
    static std::atomic<qint64> lastMicros{0};
    qint64 micros = now.toMSecsSinceEpoch() * 1000;
    qint64 previous = lastMicros.load();
    do {
        micros = std::max(micros, previous + 1);
    } while (!lastMicros.compare_exchange_weak(previous, micros));

    llm::SaveLifecycleHookConfigRequest request;
    request.set_request_id("hook-save-" + std::to_string(micros));
    *request.mutable_sealed_config() = preview.sealed_config();
    return request;
}

llm::ListLifecycleHookConfigsRequest configsRequest()
{
    llm::ListLifecycleHookConfigsRequest request;
    request.set_enabled_only(false);
    return request;
}

llm::ListLifecycleHookAuditsRequest firstAuditsRequest()
{
    llm::ListLifecycleHookAuditsRequest request;
    request.set_hook_id("");
    request.set_page_size(kAuditPageSize);
    request.set_page_offset(0);
    return request;
}

} // namespace LifecycleHookRequests

} // namespace tolvane
