/*
 * Serves a fake lifecycle hook service with fixed handlers and audit records and an editable list
 * of configs. A client sends a draft to the preview, which returns it sealed with a revision and
 * digest but stores nothing; saving that sealed config then adds it or replaces the one with the
 * same hook id. The methods only read the handlers and audits, so the mutex guards just the
 * configs.
 */
#include "testing/fake_llm/demo_lifecycle_hooks.h"

#include <algorithm>
#include <functional>

namespace tolvane::test {

namespace {

// A fixed clock, so the audit times are the same on every start.
constexpr std::int64_t kDemoNow = 1'700'000'000;

llm::AgentResourceAccess workspaceAccess(llm::AgentFileSystemOperation operation)
{
    llm::AgentResourceAccess access;
    access.mutable_file_system()->set_operation(operation);
    access.mutable_file_system()->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
    return access;
}

// The audit handler requires one access, writing in the project workspace, and the notify handler
// requires none. A preview for notify therefore carries no permission evaluations.
std::vector<llm::LifecycleHookHandlerDescriptor> demoHandlers()
{
    llm::LifecycleHookHandlerDescriptor audit;
    audit.set_handler_id("host.audit-log");
    for (auto kind : {llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_BEFORE_EXECUTE, llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_COMPLETED,
             llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_COMPLETED})
        audit.add_supported_event_kinds(kind);
    *audit.add_required_accesses() = workspaceAccess(llm::AGENT_FILE_SYSTEM_OPERATION_WRITE);
    llm::LifecycleHookHandlerDescriptor notify;
    notify.set_handler_id("host.notify");
    for (auto kind : {llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_COMPLETED, llm::LIFECYCLE_HOOK_EVENT_KIND_RUN_FAILED})
        notify.add_supported_event_kinds(kind);
    return {audit, notify};
}

// A digest of 32 bytes that changes with what it seals.
std::string digestOf(const std::string& text)
{
    std::string digest(32, '\0');
    const std::size_t hash = std::hash<std::string>{}(text);
    // Spreads the hash over the 32 bytes by repeating it. With an 8-byte hash, bytes 1 and 9 both
    // take hash byte 1, but the XOR with the index, 1 and 9, makes them differ. std::hash promises
    // equal results only within one execution of a program, so do not write expected digests into
    // tests.
    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = char((hash >> ((i % sizeof(hash)) * 8)) ^ i);
    return digest;
}

// Serves both as the config stored at the start and as the one inside each audit record, so the
// records point to a hook that the config list contains.
llm::LifecycleHookConfig storedAuditHook()
{
    llm::LifecycleHookConfig config;
    config.set_hook_id("audit-tools");
    config.set_handler_id("host.audit-log");
    config.set_enabled(true);
    config.add_event_kinds(llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_COMPLETED);
    config.set_timeout_ms(2000);
    config.set_failure_policy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);
    config.mutable_permission_profile()->set_configured_profile_id("demo-host-rules");
    config.set_revision(1);
    config.set_definition_sha256(digestOf("audit-tools/1"));
    // The preview uses the same profile revision and 32-byte value. Change both places together,
    // or a previewed config would seem to rest on another profile than the stored one.
    config.set_permission_profile_revision(3);
    config.set_permission_profile_sha256(std::string(32, '\x33'));
    return config;
}

llm::LifecycleHookAuditRecord auditRecord(int index, llm::LifecycleHookExecutionStatus status, std::uint64_t durationMs)
{
    llm::LifecycleHookAuditRecord record;
    *record.mutable_config() = storedAuditHook();
    auto* event = record.mutable_event();
    event->set_invocation_id("demo-invocation-" + std::to_string(index));
    event->set_kind(llm::LIFECYCLE_HOOK_EVENT_KIND_TOOL_COMPLETED);
    event->set_project_id("demo-project");
    event->set_thread_id("demo-thread");
    event->set_tool_name("web_search");
    // A higher index lies further back, 600 seconds a step: index 1 gives 1699999400 and index 2
    // gives 1699998800. The constructor lists them in that order, so the newest comes first.
    event->mutable_occurred_at()->set_seconds(kDemoNow - index * 600);
    auto* result = record.mutable_result();
    // The result repeats the event's invocation id and kind, which ties the two halves of the
    // record together.
    result->set_invocation_id(event->invocation_id());
    result->set_hook_id("audit-tools");
    result->set_handler_id("host.audit-log");
    result->set_event_kind(event->kind());
    result->set_status(status);
    result->set_duration_ms(durationMs);
    result->set_failure_policy(llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE);
    *result->mutable_started_at() = event->occurred_at();
    result->mutable_completed_at()->set_seconds(event->occurred_at().seconds() + 1);
    return record;
}

} // namespace

// The second record's duration of 2000 ms equals the hook's timeout, in line with its timed-out
// status.
DemoLifecycleHooks::DemoLifecycleHooks()
    : handlers_(demoHandlers()),
      audits_{auditRecord(1, llm::LIFECYCLE_HOOK_EXECUTION_STATUS_COMPLETED, 38),
          auditRecord(2, llm::LIFECYCLE_HOOK_EXECUTION_STATUS_TIMED_OUT, 2000)},
      configs_{storedAuditHook()}
{
}

grpc::Status DemoLifecycleHooks::ListLifecycleHookHandlers(grpc::ServerContext*,
    const llm::ListLifecycleHookHandlersRequest*, llm::ListLifecycleHookHandlersResponse* response)
{
    response->set_success(true);
    for (const auto& handler : handlers_)
        *response->add_handlers() = handler;
    return grpc::Status::OK;
}

grpc::Status DemoLifecycleHooks::PreviewLifecycleHookConfig(grpc::ServerContext*,
    const llm::PreviewLifecycleHookConfigRequest* request, llm::PreviewLifecycleHookConfigResponse* response)
{
    const llm::LifecycleHookConfigDraft& draft = request->draft();
    const auto handler = std::find_if(handlers_.begin(), handlers_.end(),
        [&](const auto& entry) { return entry.handler_id() == draft.handler_id(); });
    // An unknown handler is reported as a gRPC error, unlike a normal result, which sets success
    // in the response.
    if (handler == handlers_.end())
        return grpc::Status(grpc::StatusCode::NOT_FOUND, "handler not found");
    llm::LifecycleHookConfigPreview* preview = response->mutable_preview();
    llm::LifecycleHookConfig* sealed = preview->mutable_sealed_config();
    sealed->set_hook_id(draft.hook_id());
    sealed->set_handler_id(draft.handler_id());
    sealed->set_enabled(draft.enabled());
    *sealed->mutable_event_kinds() = draft.event_kinds();
    sealed->set_timeout_ms(draft.timeout_ms());
    sealed->set_failure_policy(draft.failure_policy());
    *sealed->mutable_permission_profile() = draft.permission_profile();
    // The sealed config is the successor of the revision the draft was made from: editing the
    // stored hook at revision 1 gives 2, and a draft with expected revision 0 gives 1.
    sealed->set_revision(draft.expected_revision() + 1);
    // Taken over the whole serialized draft, so the digest depends on every field set in it, not
    // just on the hook id.
    sealed->set_definition_sha256(digestOf(draft.SerializeAsString()));
    sealed->set_permission_profile_revision(3);
    sealed->set_permission_profile_sha256(std::string(32, '\x33'));
    *preview->mutable_handler() = *handler;
    for (const auto& access : handler->required_accesses()) {
        auto* evaluation = preview->add_permission_evaluations();
        *evaluation->mutable_access() = access;
        evaluation->set_decision(llm::AGENT_PERMISSION_DECISION_ALLOW);
    }
    // Holds because each evaluation above is set to allow; if one could be denied, this would have
    // to depend on the decisions.
    preview->set_executable_without_escalation(true);
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoLifecycleHooks::SaveLifecycleHookConfig(grpc::ServerContext*,
    const llm::SaveLifecycleHookConfigRequest* request, llm::SaveLifecycleHookConfigResponse* response)
{
    const llm::LifecycleHookConfig& config = request->sealed_config();
    // Checks the form only: a hook id and a digest of the length digestOf produces. A draft that
    // did not go through the preview has no digest and is refused.
    if (config.hook_id().empty() || config.definition_sha256().size() != 32)
        return grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "not a sealed configuration");
    std::lock_guard lock(mutex_);
    // The hook id is the key, so the list holds at most one config per hook, and a replaced config
    // keeps its position.
    const auto stored = std::find_if(configs_.begin(), configs_.end(),
        [&](const auto& entry) { return entry.hook_id() == config.hook_id(); });
    if (stored == configs_.end())
        configs_.push_back(config);
    else
        *stored = config;
    response->set_success(true);
    *response->mutable_config() = config;
    return grpc::Status::OK;
}

grpc::Status DemoLifecycleHooks::ListLifecycleHookConfigs(grpc::ServerContext*,
    const llm::ListLifecycleHookConfigsRequest* request, llm::ListLifecycleHookConfigsResponse* response)
{
    std::lock_guard lock(mutex_);
    for (const auto& config : configs_) {
        // Disabled configs are left out only when the request asks for enabled ones.
        if (config.enabled() || !request->enabled_only())
            *response->add_configs() = config;
    }
    response->set_success(true);
    return grpc::Status::OK;
}

grpc::Status DemoLifecycleHooks::ListLifecycleHookAudits(grpc::ServerContext*,
    const llm::ListLifecycleHookAuditsRequest* request, llm::ListLifecycleHookAuditsResponse* response)
{
    std::vector<llm::LifecycleHookAuditRecord> matching;
    std::copy_if(audits_.begin(), audits_.end(), std::back_inserter(matching), [&](const auto& record) {
        // An empty hook id selects the records of all hooks. Filtering comes before paging, so
        // offsets count matching records only.
        return request->hook_id().empty() || record.config().hook_id() == request->hook_id();
    });
    // A page size of 0 means everything that matched. With two matches and size 1, offset 0
    // returns the first and reports more, since 0 + 1 < 2; offset 1 returns the second and reports
    // none. An offset past the end gives an empty page.
    const std::size_t size = request->page_size() > 0 ? request->page_size() : matching.size();
    for (std::size_t i = request->page_offset(); i < matching.size() && i < request->page_offset() + size; ++i)
        *response->add_records() = matching[i];
    response->set_has_more(request->page_offset() + size < matching.size());
    response->set_success(true);
    return grpc::Status::OK;
}

} // namespace tolvane::test
