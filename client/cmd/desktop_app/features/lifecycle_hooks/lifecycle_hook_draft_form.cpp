/*
 * Keeps the choices for a new hook as plain state and checks a handler or event before storing it.
 * Construction filters the handlers and selects the first one left, which also sets an event. A
 * handler or event that is not on offer is ignored, and an accepted one ends in the same failure
 * policy check. Building a draft works on a copy of the choices, so it can be repeated after
 * further changes.
 */
#include "features/lifecycle_hooks/lifecycle_hook_draft_form.h"

#include <algorithm>

namespace tolvane {

LifecycleHookDraftForm::LifecycleHookDraftForm(const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers)
    : handlers_(offeredHandlers(handlers))
{
    // With no handler left after filtering, the choices keep their defaults and draft() returns
    // nothing.
    if (!handlers_.empty())
        selectHandler(handlers_.front().handler_id());
}

std::vector<llm::LifecycleHookHandlerDescriptor> LifecycleHookDraftForm::offeredHandlers(
    const std::vector<llm::LifecycleHookHandlerDescriptor>& handlers)
{
    std::vector<llm::LifecycleHookHandlerDescriptor> offered;
    std::copy_if(handlers.begin(), handlers.end(), std::back_inserter(offered),
        [](const auto& handler) { return !handler.supported_event_kinds().empty(); });
    return offered;
}

const llm::LifecycleHookHandlerDescriptor* LifecycleHookDraftForm::selected() const
{
    const auto found = std::find_if(handlers_.begin(), handlers_.end(),
        [this](const auto& handler) { return handler.handler_id() == choices_.handlerId; });
    // The pointer leads into handlers_, so it must not outlive this form.
    return found == handlers_.end() ? nullptr : &*found;
}

std::vector<llm::LifecycleHookEventKind> LifecycleHookDraftForm::events() const
{
    std::vector<llm::LifecycleHookEventKind> kinds;
    if (const auto* handler = selected()) {
        for (int kind : handler->supported_event_kinds())
            kinds.push_back(static_cast<llm::LifecycleHookEventKind>(kind));
    }
    return kinds;
}

bool LifecycleHookDraftForm::isToolBeforeEvent() const
{
    // An unset event counts as no; testing it first keeps the dereference valid.
    return choices_.eventKind && LifecycleHookRequests::offersFailurePolicyChoice(*choices_.eventKind);
}

void LifecycleHookDraftForm::selectHandler(const std::string& handlerId)
{
    const auto found = std::find_if(handlers_.begin(), handlers_.end(),
        [&handlerId](const auto& handler) { return handler.handler_id() == handlerId; });
    if (found == handlers_.end())
        return;
    choices_.handlerId = handlerId;
    // Index 0 exists because offeredHandlers() dropped handlers without events. The policy check
    // on the next line reads this new event, so it has to come second.
    choices_.eventKind = static_cast<llm::LifecycleHookEventKind>(found->supported_event_kinds(0));
    normalizeFailurePolicy();
}

void LifecycleHookDraftForm::selectEvent(llm::LifecycleHookEventKind kind)
{
    // Only events of the currently selected handler are accepted, so the handler must be chosen
    // before the event.
    const auto kinds = events();
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        return;
    choices_.eventKind = kind;
    normalizeFailurePolicy();
}

void LifecycleHookDraftForm::selectFailurePolicy(llm::LifecycleHookFailurePolicy policy)
{
    choices_.failurePolicy = policy;
}

void LifecycleHookDraftForm::normalizeFailurePolicy()
{
    if (!isToolBeforeEvent())
        choices_.failurePolicy = llm::LIFECYCLE_HOOK_FAILURE_POLICY_CONTINUE;
}

std::optional<llm::LifecycleHookConfigDraft> LifecycleHookDraftForm::draft(const QString& hookId) const
{
    if (hookId.trimmed().isEmpty() || handlers_.empty())
        return std::nullopt;
    // The id goes into a copy, which leaves choices_ unchanged and lets this method be const.
    LifecycleHookChoices choices = choices_;
    choices.hookId = hookId;
    llm::PreviewLifecycleHookConfigRequest request = LifecycleHookRequests::previewRequest(choices, handlers_);
    return std::move(*request.mutable_draft());
}

} // namespace tolvane
