/*
 * Finds which container in a parent chain owns a provider's instance, builds it on first read, and
 * disposes it on invalidation, after its last watch has gone, or with the container. Reads,
 * listen() and invalidate() all look up the owner through ownerOf(), so they meet at the same
 * slot. Nothing here erases a slot after a disposal, so its listeners are still there when the
 * provider is built again. Work posted to the event loop holds only a weak pointer to life_, which
 * the destructor resets before disposing anything.
 */
#include "core/state/provider_container.h"

#include "core/state/provider_entry.h"

#include "core/async/unhandled_error.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <algorithm>
#include <string>

namespace tolvane {

namespace {

const char* const kScopeProperty = "tolvaneProviderContainer";

void failWith(const std::string& message)
{
    failUsage(message.c_str());
}

// Whether a listen() or hold() registration whose context is still there, or a dependent that is
// itself watched, holds the slot.
bool watched(const detail::Entry& entry)
{
    // A listener registered without a context counts until it is removed. Internal listeners count
    // only through a Ready dependent, followed recursively: if a view listens to A and A depends
    // on B, B is watched too.
    for (const detail::ListenerList::Listener& listener : entry.listeners->listeners) {
        if (!listener.internal) {
            if (!listener.hasContext || listener.context) {
                return true;
            }
        } else if (listener.dependent && listener.dependent->phase == detail::Entry::Phase::Ready
                   && watched(*listener.dependent)) {
            return true;
        }
    }
    return false;
}

}  // namespace

ProviderContainer::ProviderContainer(std::vector<Override> overrides)
{
    for (auto& override : overrides) {
        // A later override of the same target replaces an earlier one.
        overrides_.insert_or_assign(override.target, std::move(override));
    }
}

// The child keeps a raw pointer to its parent; it stays valid because the parent's destructor
// insists that children_ is empty.
ProviderContainer::ProviderContainer(ProviderContainer& parent, std::vector<Override> overrides)
    : ProviderContainer(std::move(overrides))
{
    requireUsage(!parent.destroying_, "ProviderContainer: the parent is being destroyed");
    parent_ = &parent;
    parent.children_.insert(this);
}

ProviderContainer::~ProviderContainer()
{
    requireUsage(children_.empty(), "ProviderContainer destroyed before its child scopes");
    destroying_ = true;
    // No turn this container posted finds it.
    life_.reset();
    // Muted before the first hook runs: a hook that writes a holder of this container (a reset on
    // disposal) reaches none of its listeners, which would read a container being destroyed.
    std::vector<detail::Entry*> created;
    for (const auto& [key, entry] : entries_) {
        QObject::disconnect(entry->changedConnection);
        if (entry->phase == detail::Entry::Phase::Ready) {
            created.push_back(entry.get());
        }
    }
    // Newest first, so a dependent goes before what it read while being built. The number is given
    // when a build finishes: if A's factory is the first to read B, B gets 4 and A gets 5, and A
    // is disposed first.
    std::sort(created.begin(), created.end(),
              [](const detail::Entry* a, const detail::Entry* b) { return a->creation > b->creation; });
    for (detail::Entry* entry : created) {
        entry->dispose(true, false);
    }
    if (parent_) {
        parent_->children_.erase(this);
    }
    if (attachedTo_) {
        // An invalid QVariant removes the dynamic property, so of() no longer finds a pointer to
        // this container.
        attachedTo_->setProperty(kScopeProperty, QVariant());
    }
}

// Says whether this container needs an instance of its own: the provider, its family or a listed
// dependency, at any depth, is overridden here. If P lists D and only D is overridden, P is scoped
// too.
bool ProviderContainer::scopes(const ProviderBase& provider) const
{
    if (overrides_.contains(&provider)
        || (provider.family() && overrides_.contains(provider.family()))) {
        return true;
    }
    return std::any_of(provider.dependencies().begin(), provider.dependencies().end(),
                       [this](const ProviderBase* dependency) { return scopes(*dependency); });
}

// The nearest container, going up, that scopes the provider. The root takes whatever no scope
// claims, so such a provider has one instance for the whole tree.
ProviderContainer& ProviderContainer::ownerOf(const ProviderBase& provider)
{
    ProviderContainer* container = this;
    while (container->parent_ && !container->scopes(provider)) {
        container = container->parent_;
    }
    return *container;
}

// Makes the slot without building, so that listen() can register before the first read. The
// unique_ptr keeps references to a slot valid while entries_ grows.
detail::Entry& ProviderContainer::entryOf(const ProviderBase& provider)
{
    auto& slot = entries_[&provider];
    if (!slot) {
        slot = std::make_unique<detail::Entry>();
        slot->key = &provider;
        slot->owner = this;
        // A watch gone, of this slot or of a dependent: a holder may be left that nothing watches.
        slot->listeners->ended = [life = std::weak_ptr<Life>(life_)] {
            if (const auto held = life.lock()) {
                held->container->queueRelease();
            }
        };
    }
    return *slot;
}

const detail::Instance& ProviderContainer::obtain(const ProviderBase& provider)
{
    requireUsage(!destroying_, "ProviderContainer: read from a container being destroyed");
    ProviderContainer& owner = ownerOf(provider);
    return owner.build(owner.entryOf(provider), *this);
}

const detail::Instance& ProviderContainer::build(detail::Entry& entry, ProviderContainer& requester)
{
    using Phase = detail::Entry::Phase;
    if (entry.phase == Phase::Ready) {
        return entry.instance;
    }
    requireUsage(!destroying_, "ProviderContainer: read from a container being destroyed");
    // A factory that reads its own provider, directly or through others, comes back here while the
    // slot is still Building.
    if (entry.phase == Phase::Building) {
        failWith(std::string("provider cycle: ") + entry.key->name() + " depends on itself");
    }
    if (entry.phase == Phase::Disposing) {
        failWith(std::string(entry.key->name()) + " read while it is being disposed");
    }
    entry.phase = Phase::Building;
    entry.ref = std::make_shared<detail::RefState>(detail::RefState{&entry, &requester, true});
    Ref ref(entry.ref);
    try {
        entry.instance = construct(entry, ref);
    } catch (...) {
        // A failed build leaves nothing behind; the next read tries again.
        entry.teardown();
        entry.phase = Phase::Empty;
        throw;
    }
    // The requester may be a child scope that goes before this container, so the pointer is kept
    // only while the factory runs.
    entry.ref->requester = nullptr;
    entry.creation = nextCreation_++;
    entry.phase = Phase::Ready;
    if (NotifierBase* notifier = entry.instance.notifier) {
        entry.changedConnection = QObject::connect(notifier, &NotifierBase::changed, notifier,
                                                   [target = &entry] { target->onChanged(); });
    }
    // Made again under watches that stayed (it was invalidated): they hold it as before.
    if (watched(entry)) {
        entry.markWatched();
    }
    return entry.instance;
}

detail::Instance ProviderContainer::construct(detail::Entry& entry, Ref& ref)
{
    const ProviderBase& key = *entry.key;
    // Goes up from the owner because a provider may be scoped here only through a dependency,
    // while its own override sits in a parent; that override then builds this instance too. A
    // member's override beats its family's in the same container, but a nearer family override
    // beats a member's further up.
    for (const ProviderContainer* container = this; container; container = container->parent_) {
        auto found = container->overrides_.find(&key);
        if (found == container->overrides_.end() && key.family()) {
            found = container->overrides_.find(key.family());
        }
        if (found != container->overrides_.end()) {
            return found->second.build(ref, key);
        }
    }
    return key.build(ref);
}

Subscription ProviderContainer::listen(const ProviderBase& provider, QObject* context,
                                       std::function<void()> callback)
{
    requireUsage(!destroying_, "ProviderContainer: listen on a container being destroyed");
    detail::Entry& entry = ownerOf(provider).entryOf(provider);
    const quint64 id = entry.listeners->add(
        false, context, [callback = std::move(callback)](detail::ProviderEvent) { callback(); });
    if (entry.phase == detail::Entry::Phase::Ready) {
        entry.markWatched();
    }
    return Subscription(entry.listeners, id);
}

// The empty callback still registers a watch, which keeps a whileWatched instance alive without
// reacting to its changes.
Subscription ProviderContainer::hold(const ProviderBase& provider, QObject* context)
{
    return listen(provider, context, [] {});
}

void ProviderContainer::invalidate(const ProviderBase& provider)
{
    requireUsage(!destroying_, "ProviderContainer: invalidate on a container being destroyed");
    ProviderContainer& owner = ownerOf(provider);
    // Uses find() rather than entryOf(), so invalidating a provider that has no slot does not
    // create one.
    const auto found = owner.entries_.find(&provider);
    if (found != owner.entries_.end()) {
        found->second->dispose(false, true);
    }
}

// Runs `write` on a later turn of the event loop. It is dropped silently when there is no
// application, or when the container has gone by then.
void ProviderContainer::afterTeardown(std::function<void(ProviderContainer&)> write)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || destroying_) {
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [life = std::weak_ptr<Life>(life_), write = std::move(write)] {
            if (const auto held = life.lock()) {
                try {
                    write(*held->container);
                } catch (...) {
                    reportUnhandledError(std::current_exception());
                }
            }
        },
        Qt::QueuedConnection);
}

void ProviderContainer::queueRelease()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The order matters: the destructor resets life_, so destroying_ is tested before life_ is
    // used. The flag folds many ended watches into one turn: ten views closing together post one
    // call.
    if (!app || destroying_ || life_->releaseQueued) {
        return;
    }
    life_->releaseQueued = true;
    QMetaObject::invokeMethod(
        app,
        [life = std::weak_ptr<Life>(life_)] {
            if (const auto held = life.lock()) {
                held->container->releaseUnwatched();
            }
        },
        Qt::QueuedConnection);
}

void ProviderContainer::releaseUnwatched()
{
    // Cleared before the pass, so that a watch ending during it can queue another turn.
    life_->releaseQueued = false;
    // A release can leave another one unwatched (a dependency of what went): look again.
    for (bool released = true; released;) {
        released = false;
        for (const auto& [key, entry] : entries_) {
            if (key->life() == ProviderLife::whileWatched && entry->phase == detail::Entry::Phase::Ready
                && entry->watchedSinceMade && !watched(*entry)) {
                entry->dispose(false, true);
                released = true;
            }
        }
    }
}

void ProviderContainer::attachTo(QObject* owner)
{
    requireUsage(owner != nullptr, "ProviderContainer::attachTo: no owner");
    attachedTo_ = owner;
    owner->setProperty(kScopeProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

namespace {

ProviderContainer* attachedTo(const QObject* object)
{
    const QVariant value = object->property(kScopeProperty);
    return value.isValid() ? reinterpret_cast<ProviderContainer*>(value.value<quintptr>()) : nullptr;
}

}  // namespace

// Takes the first scope found from the object itself up through its parents, so an inner scope
// wins over the window's. Only if there is none does it search below the topmost object.
ProviderContainer* ProviderContainer::of(const QObject* object)
{
    const QObject* top = nullptr;
    for (; object; object = object->parent()) {
        if (ProviderContainer* container = attachedTo(object)) {
            return container;
        }
        top = object;
    }
    if (!top) {
        return nullptr;
    }
    // A layer of the window (a dialog opened from a view) is the window's child, not the view's:
    // the window's one scope is its scope too. Two scopes in one window leave it to neither.
    ProviderContainer* found = nullptr;
    for (const QObject* below : top->findChildren<QObject*>()) {
        ProviderContainer* container = attachedTo(below);
        if (!container || container == found) {
            continue;
        }
        if (found) {
            return nullptr;
        }
        found = container;
    }
    return found;
}

}  // namespace tolvane
