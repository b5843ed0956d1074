#pragma once

// The choices of the hook draft dialog without its widgets. Only handlers that support at least
// one event are offered; a new handler or event selects that handler's first event and, unless
// the event runs before a tool executes, puts the failure policy back to continue.

#include "features/llm/data/hooks/lifecycle_hook_requests.h"

#include <optional>
#include <vector>

namespace tolvane {

class LifecycleHookDraftForm {
public:
    explicit LifecycleHookDraftForm(const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers);

    // Handlers that list no event cannot make a valid draft and are left out.
    static std::vector<llm::LifecycleHookHandlerDescriptor> offeredHandlers(
        const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers);

    const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers() const { return handlers_; }
    bool isEmpty() const { return handlers_.empty(); }
    const LifecycleHookChoices& choices() const { return choices_; }
    std::vector<llm::LifecycleHookEventKind> events() const;
    bool isToolBeforeEvent() const;

    void selectHandler(const std::string& handlerId);
    void selectEvent(llm::LifecycleHookEventKind kind);
    void selectFailurePolicy(llm::LifecycleHookFailurePolicy policy);
    void selectTimeout(std::uint32_t timeoutMs) { choices_.timeoutMs = timeoutMs; }
    void selectProfile(llm::AgentBuiltInPermissionProfile profile) { choices_.permissionProfile = profile; }
    void setEnabled(bool enabled) { choices_.enabled = enabled; }

    // The draft for `hookId` trimmed; none while the trimmed id is empty.
    std::optional<llm::LifecycleHookConfigDraft> draft(const QString& hookId) const;

private:
    const llm::LifecycleHookHandlerDescriptor* selected() const;
    void normalizeFailurePolicy();

    std::vector<llm::LifecycleHookHandlerDescriptor> handlers_;
    LifecycleHookChoices choices_;
};

} // namespace tolvane
