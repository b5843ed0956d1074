#pragma once

// The shared hook state. load() lists handlers, hooks and audits at the same time and applies
// them only when all three came back; a failure keeps the last lists under its public message and
// never reaches the caller. save() stores exactly the configuration a preview sealed, under a new
// request id each time, then reloads; a failed save is reported in the state and thrown.
//
//   auto& hooks = container.read(lifecycleHookProvider);
//   auto previewing = hooks.preview(draft);
//   auto preview = co_await previewing;
//   auto saving = hooks.save(preview);
//   co_await saving;

#include "features/lifecycle_hooks/data/lifecycle_hook_gateway.h"
#include "features/lifecycle_hooks/state/lifecycle_hook_state.h"

#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace tolvane {

class LifecycleHookNotifier : public Notifier<LifecycleHookState> {
    Q_OBJECT
public:
    explicit LifecycleHookNotifier(LifecycleHookGateway* gateway);

    QCoro::Task<void> load();
    QCoro::Task<void> save(brivanta::facade::llm::LifecycleHookConfigPreview preview);
    QCoro::Task<brivanta::facade::llm::LifecycleHookConfigPreview> preview(
        brivanta::facade::llm::LifecycleHookConfigDraft draft);

private:
    void write(LifecycleHookState next);
    void markLoading();
    void markFailed(const std::exception_ptr& error);

    LifecycleHookGateway* gateway_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace tolvane
