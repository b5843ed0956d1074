#pragma once

// The provider container: creates what providers describe, on first use, and disposes it with its
// scope.
//
//   struct Counter { int count = 0; bool operator==(const Counter&) const = default; };
//   class CounterNotifier : public Notifier<Counter> {
//   public:
//       explicit CounterNotifier(int start) : Notifier<Counter>({start}) {}
//       void increment() { setState({state().count + 1}); }
//   };
//   inline const Provider<int> startProvider{"startProvider", [](Ref&) { return 0; }};
//   inline const NotifierProvider<CounterNotifier> counterProvider{
//       "counterProvider",
//       [](Ref& ref) { return std::make_unique<CounterNotifier>(ref.read(startProvider)); },
//       {&startProvider}};
//
//   ProviderContainer root;                                       // the app's root scope
//   root.read(counterProvider).increment();                      // created here, on first read
//   Subscription sub = root.listen(counterProvider, view, [view, &root] {
//       view->show(root.read(counterProvider).state().count);    // after each change
//   });
//
//   ProviderContainer scope(root, {startProvider.overrideWithValue(10)});    // a child scope
//   scope.read(counterProvider).state().count;                   // 10: own instance in `scope`
//
// Lookup: a provider lives in the nearest container (from the one asked, towards the root) that
// overrides it, its family, or one of its declared dependencies (transitively); otherwise in the
// root. So a child shares everything with its parent except what its overrides change.
//
// invalidate() disposes an instance and, first, everything that depends on it; the next read
// creates a new one, and listeners are told. Disposal runs the onDispose hooks at once; the
// instance itself is released on the next event-loop turn, because it may be the notifier whose
// signal caused the invalidation. Destroying a container disposes its instances at once, newest
// first, and tells none of its listeners, not even of a change a hook makes. A child container
// must go before its parent. So clean-up that needs other providers belongs in ref.onDispose()
// (run while they still exist), not in a destructor.
//
// A destructor writes no state: while it runs, its object's own watches and those of every object
// inside it still hear. What an object's end must change happens after the teardown, here:
//
//   inline const NotifierProvider<StateHolder<QString>> searchProvider{"searchProvider",
//       [](Ref&) { return std::make_unique<StateHolder<QString>>(); }, {}, ProviderLife::whileWatched};
//   Subscription held = scope.hold(searchProvider, view);   // kept while `held` and `view` last;
//                                                           // disposed on the turn after
//   scope.afterTeardown([](ProviderContainer& s) { ... });  // a write on the next turn, if `s` is there
//
// Misuse stops the program with a message: a cycle between providers, a read through a disposed
// Ref or from a container being destroyed, a provider that reads an overridden provider without
// listing it among its dependencies, a parent destroyed before its children.
//
// One thread: the container and everything it creates belong to the UI thread.

#include "core/state/provider.h"
#include "core/state/ref.h"
#include "core/state/subscription.h"

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QObject;

namespace tolvane {

namespace detail {
struct Entry;
}  // namespace detail

class ProviderContainer {
public:
    // A root container, with overrides for tests.
    explicit ProviderContainer(std::vector<Override> overrides = {});
    // A child scope of `parent`.
    ProviderContainer(ProviderContainer& parent, std::vector<Override> overrides);
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    template <typename T>
    const T& read(const Provider<T>& provider)
    {
        return *static_cast<const T*>(obtain(provider).value.get());
    }
    template <typename N>
    N& read(const NotifierProvider<N>& provider)
    {
        return *static_cast<N*>(obtain(provider).notifier);
    }

    // Calls `callback` after each change of the provider's notifier and after each invalidation,
    // while the returned handle lives and `context` (if given) exists. Does not create the
    // provider; the callback usually reads it.
    Subscription listen(const ProviderBase& provider, QObject* context, std::function<void()> callback);
    // A watch that calls nothing: it keeps a ProviderLife::whileWatched provider while the
    // handle lives and `context` exists, for a view that reads the provider but redraws on
    // something else.
    Subscription hold(const ProviderBase& provider, QObject* context);

    // Disposes the provider's instance (if created) and its dependents; the next read recreates it.
    void invalidate(const ProviderBase& provider);

    // Runs `write` on the next turn of the event loop if this container is still there: for a
    // change that an object's end calls for, which its destructor must not make. `write` must hold
    // nothing of that object.
    void afterTeardown(std::function<void(ProviderContainer&)> write);

    ProviderContainer* parent() const { return parent_; }

    // Makes this container the scope of `owner` and the objects below it (views).
    void attachTo(QObject* owner);
    // The container of the nearest object, from `object` up its parents, with one attached. An
    // object with none above it (a dialog laid over the window, beside the view that holds the
    // scope) takes the one scope held below its top-level object, when there is exactly one.
    static ProviderContainer* of(const QObject* object);

private:
    friend class Ref;

    // What the turns posted by this container find: the container while it lives.
    struct Life {
        ProviderContainer* container;
        bool releaseQueued = false;
    };

    // Looks, on the next turn, for whileWatched instances that nothing watches any more.
    void queueRelease();
    void releaseUnwatched();

    bool scopes(const ProviderBase& provider) const;
    ProviderContainer& ownerOf(const ProviderBase& provider);
    detail::Entry& entryOf(const ProviderBase& provider);
    const detail::Instance& obtain(const ProviderBase& provider);
    const detail::Instance& build(detail::Entry& entry, ProviderContainer& requester);
    detail::Instance construct(detail::Entry& entry, Ref& ref);

    ProviderContainer* parent_ = nullptr;
    std::set<ProviderContainer*> children_;
    std::map<const ProviderBase*, Override> overrides_;
    std::map<const ProviderBase*, std::unique_ptr<detail::Entry>> entries_;
    quint64 nextCreation_ = 0;
    bool destroying_ = false;
    QPointer<QObject> attachedTo_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>(Life{this});
};

}  // namespace tolvane
