#pragma once

// The state holder of the routing editor card: loads the policy and the cloud catalogue of the
// current capability routing scope, keeps the user's edits and saves them against the revision
// they were based on. Every answer is taken only while it belongs to the newest load or save and
// to the scope read now; anything later is dropped.
//
//   RoutingEditorController& editor = scope.read(routingEditorProvider);
//   editor.selectMode(ROUTING_MODE_PINNED_CLOUD);
//   bool confirmed = co_await editor.save();      // false: nothing to save, stale, or review
//   scope.invalidate(routingEditorProvider);      // the card went away: cancels the pending call

#include "features/settings/routing_editor/state/routing_editor_state.h"

#include "core/services/capability/grpc_routing_service.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class RoutingEditorController : public Notifier<RoutingEditorState> {
    Q_OBJECT
public:
    using ScopeReader = std::function<std::optional<CapabilityRoutingScope>()>;

    // `builtScope` is the scope the controller was built for; `scopeNow` reads the current one.
    RoutingEditorController(std::shared_ptr<const RoutingService> service,
        std::optional<CapabilityRoutingScope> builtScope, ScopeReader scopeNow);

    QCoro::Task<void> reload();
    void selectMode(RoutingMode mode);
    void selectTarget(WorkerType capability, const std::optional<RoutingTarget>& target);
    void acceptCurrent();
    QCoro::Task<bool> save();

    // The card went away (or the controller is rebuilt): every later answer is dropped.
    void dispose();

    int generation() const { return generation_; }

private:
    bool current(int generation, const CapabilityRoutingScope& scope) const;
    void stop();
    void publish(RoutingEditorState next) { setState(std::move(next)); }

    std::shared_ptr<const RoutingService> service_;
    ScopeReader scopeNow_;
    int generation_ = 0;
    bool disposed_ = false;
    std::function<void()> pendingCancel_;
};

} // namespace tolvane
