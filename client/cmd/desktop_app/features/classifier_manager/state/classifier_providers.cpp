/*
 * Wires the service and the three notifiers to the routing scope. Each notifier provider watches
 * the scope, so a change builds a new notifier. The list and the form also get a guard tied to the
 * life of their provider, which lets calls still running find out that their scope has ended. The
 * form reaches the list through a function, not a stored reference.
 */
#include "features/classifier_manager/state/classifier_providers.h"

#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

namespace {

// A guard whose scope reads go through `ref` only while its provider lives.
ClassifierScopeGuard scopeGuardOf(Ref& ref)
{
    ClassifierScopeGuard guard;
    // The flag is shared, so disposing the provider also reaches the guard copies held by running
    // coroutines.
    ref.onDispose([alive = guard.alive] { *alive = false; });
    guard.currentScope = [ref, alive = std::weak_ptr<bool>(guard.alive)]() mutable
        -> std::optional<CapabilityRoutingScope> {
        // The flag is checked before ref is used, so a late call after disposal gets no scope
        // instead of reading through a dead provider.
        const auto live = alive.lock();
        if (!live || !*live)
            return std::nullopt;
        return ref.peek(capabilityRoutingScopeProvider);
    };
    return guard;
}

} // namespace

const Provider<const ClassifierGrpcService*> classifierServiceProvider{"classifierServiceProvider",
    [](Ref&) -> const ClassifierGrpcService* { return &ClassifierGrpcService::instance(); }};

const NotifierProvider<ClassifierListNotifier> classifierListProvider{"classifierListProvider",
    [](Ref& ref) {
        // Watched, not just read: the notifier loads for this one scope, and a new scope needs a
        // new notifier.
        const std::optional<CapabilityRoutingScope> scope = ref.watch(capabilityRoutingScopeProvider);
        return std::make_unique<ClassifierListNotifier>(*ref.read(classifierServiceProvider), scope,
            scopeGuardOf(ref));
    },
    {&classifierServiceProvider, &capabilityRoutingScopeProvider}};

// Another profile or space has other items to review: fetched afresh when the scope changes.
const NotifierProvider<ReviewItemsNotifier> reviewItemsProvider{"reviewItemsProvider",
    [](Ref& ref) {
        // The value is not used; watching it is what triggers the rebuild.
        ref.watch(capabilityRoutingScopeProvider);
        return std::make_unique<ReviewItemsNotifier>(*ref.read(classifierServiceProvider));
    },
    {&classifierServiceProvider, &capabilityRoutingScopeProvider}};

const NotifierProvider<CategoryFormNotifier> categoryFormProvider{"categoryFormProvider",
    [](Ref& ref) {
        ref.watch(capabilityRoutingScopeProvider);
        ClassifierScopeGuard guard = scopeGuardOf(ref);
        // Resolved on every call, because the list notifier is replaced when its provider is
        // rebuilt and a kept reference could then dangle.
        auto categories = [ref]() mutable -> ClassifierListNotifier& {
            return ref.read(classifierListProvider);
        };
        return std::make_unique<CategoryFormNotifier>(std::move(categories), std::move(guard));
    },
    {&classifierListProvider, &capabilityRoutingScopeProvider}};

} // namespace tolvane
