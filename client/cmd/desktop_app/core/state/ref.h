#pragma once

// What a provider's factory (and the instance it makes, if it keeps a copy) uses to reach other
// providers of the same container.
//
//   [](Ref& ref) {
//       auto service = ref.read(knowledgeServiceProvider);          // value; rebuilt if it goes
//       ConnectionNotifier& connection = ref.read(connectionNotifierProvider);
//       auto status = ref.watch(connectionNotifierProvider,          // rebuilt when status changes
//                               [](const NodeAgentConnectionState& s) { return s.status; });
//       ref.onDispose([service] { service->cancelStreams(); });
//       return std::make_unique<KnowledgeListNotifier>(service, status);
//   }
//
// Everything read through a Ref is a dependency: when it is invalidated, this provider is
// invalidated first (so no instance keeps a reference to a disposed one). watch() also
// invalidates it when the watched notifier's state (or the selected part of it) changes. A Ref is
// cheap to copy; using it after its provider was disposed stops the program.

#include "core/state/provider.h"
#include "core/state/subscription.h"

#include <functional>
#include <memory>

namespace tolvane {

namespace detail {
struct RefState;
// Says whether a change of the dependency's notifier must rebuild the dependent.
using RebuildCondition = std::function<bool(const Instance&)>;
}  // namespace detail

class Ref {
public:
    explicit Ref(std::shared_ptr<detail::RefState> state);

    template <typename T>
    const T& read(const Provider<T>& provider)
    {
        return *static_cast<const T*>(depend(provider, nullptr).value.get());
    }
    template <typename N>
    N& read(const NotifierProvider<N>& provider)
    {
        return *static_cast<N*>(depend(provider, nullptr).notifier);
    }

    // For value providers the same as read().
    template <typename T>
    const T& watch(const Provider<T>& provider)
    {
        return read(provider);
    }
    // The notifier's state; any change rebuilds this provider.
    template <typename N>
    const auto& watch(const NotifierProvider<N>& provider)
    {
        N& notifier = read(provider);
        depend(provider, [](const detail::Instance&) { return true; });
        return notifier.state();
    }
    // A part of the notifier's state; only a change of that part rebuilds this provider.
    template <typename N, typename Selector>
    auto watch(const NotifierProvider<N>& provider, Selector selector)
    {
        N& notifier = read(provider);
        auto selected = selector(notifier.state());
        depend(provider, [selector, selected](const detail::Instance& current) {
            return !(selector(static_cast<N*>(current.notifier)->state()) == selected);
        });
        return selected;
    }

    // The current value without becoming a dependency: its changes do not rebuild this provider.
    // For values read at the moment of an action, or compared inside a listen() callback.
    template <typename T>
    const T& peek(const Provider<T>& provider)
    {
        return *static_cast<const T*>(untracked(provider).value.get());
    }

    // Calls `callback` after each change or invalidation of `provider` while this instance lives.
    void listen(const ProviderBase& provider, std::function<void()> callback);
    // Runs when this instance is disposed (invalidated, or its container destroyed), in the order
    // registered, before the instance itself is released.
    void onDispose(std::function<void()> hook);

private:
    const detail::Instance& depend(const ProviderBase& provider, detail::RebuildCondition condition);
    const detail::Instance& untracked(const ProviderBase& provider);

    std::shared_ptr<detail::RefState> state_;
};

}  // namespace tolvane
