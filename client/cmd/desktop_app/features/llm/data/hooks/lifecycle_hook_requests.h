#pragma once

// The requests of the lifecycle-hook settings: a draft built from the user's choices for preview,
// the save of the sealed configuration that the preview returned, and the fixed listings.
//
//   LifecycleHookChoices choices{.hookId = "audit-tools"};
//   auto previewing = hooks.previewLifecycleHook(LifecycleHookRequests::previewRequest(choices, handlers));
//   auto preview = co_await previewing;
//   auto saving = hooks.saveAndReload(LifecycleHookRequests::saveRequest(preview, clock().nowUtc()));
//   co_await saving;

#include "brivanta/facade/llm/hooks.pb.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// What the user chose in the hook editor; unset choices take the editor's defaults.
struct LifecycleHookChoices {
    QString hookId;
    std::string handlerId;                                  // empty: the first handler
    bool enabled = true;
    std::optional<llm::LifecycleHookEventKind> eventKind;   // none: the handler's first event
    std::uint32_t timeoutMs = 1000;
    llm::LifecycleHookFailurePolicy failurePolicy = llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE;
    llm::AgentBuiltInPermissionProfile permissionProfile = llm::AGENT_BUILT_IN_PERMISSION_PROFILE_STANDARD;
};

namespace LifecycleHookRequests {

constexpr std::array<std::uint32_t, 4> kTimeoutChoicesMs{500, 1000, 5000, 10000};
constexpr std::uint32_t kAuditPageSize = 50;

// Only a hook that runs before a tool executes may choose to fail its run.
bool offersFailurePolicyChoice(llm::LifecycleHookEventKind kind);

// Throws LlmRequestError for a blank hook id, an unknown handler or event, a timeout that is not
// offered, or a profile that is not built in. A failure policy chosen for another event is sent
// as CONTINUE.
llm::PreviewLifecycleHookConfigRequest previewRequest(const LifecycleHookChoices& choices,
    const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers);
// The preview's sealed configuration unchanged, under "hook-save-" and the time in microseconds
// (never the same id twice in one process). Throws LlmRequestError without a sealed configuration.
llm::SaveLifecycleHookConfigRequest saveRequest(const llm::LifecycleHookConfigPreview& preview,
    const QDateTime& now);
llm::ListLifecycleHookConfigsRequest configsRequest();
llm::ListLifecycleHookAuditsRequest firstAuditsRequest();

} // namespace LifecycleHookRequests

} // namespace tolvane
