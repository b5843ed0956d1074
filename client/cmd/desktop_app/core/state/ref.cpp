/*
 * Resolves a provider's reads to the container that owns what is read, builds the instance there
 * if needed and, in depend(), subscribes the reading slot to it. Each of these calls first goes
 * through liveEntry(), which stops a Ref kept past its provider's disposal.
 */
#include "core/state/ref.h"

#include "core/state/provider_container.h"
#include "core/state/provider_entry.h"

#include <string>

namespace tolvane {

namespace {

detail::Entry& liveEntry(const std::shared_ptr<detail::RefState>& state)
{
    requireUsage(state->alive, "Ref used after its provider was disposed");
    return *state->entry;
}

}  // namespace

Ref::Ref(std::shared_ptr<detail::RefState> state) : state_(std::move(state)) {}

const detail::Instance& Ref::untracked(const ProviderBase& provider)
{
    detail::Entry& self = liveEntry(state_);
    ProviderContainer& owner = self.owner->ownerOf(provider);
    ProviderContainer* requester = state_->requester;
    // Example: a provider living in the root is first read through a child scope that overrides
    // what it peeks at. `owner` is then the root while the requester finds the child, and going on
    // would quietly give the root's value.
    if (requester && &requester->ownerOf(provider) != &owner) {
        const std::string message = std::string(self.key->name()) + " peeks at " + provider.name()
            + ", which a child scope overrides; list it among its dependencies";
        failUsage(message.c_str());
    }
    return owner.build(owner.entryOf(provider), requester ? *requester : owner);
}

const detail::Instance& Ref::depend(const ProviderBase& provider, detail::RebuildCondition condition)
{
    detail::Entry& self = liveEntry(state_);
    ProviderContainer& owner = self.owner->ownerOf(provider);
    ProviderContainer* requester = state_->requester;
    if (requester && &requester->ownerOf(provider) != &owner) {
        const std::string message = std::string(self.key->name()) + " reads " + provider.name()
            + ", which a child scope overrides; list it among its dependencies";
        failUsage(message.c_str());
    }
    detail::Entry& dependency = owner.entryOf(provider);
    // Built before subscribing, so a factory that throws leaves no subscription behind. The
    // requester is handed on for the checks of nested reads.
    const detail::Instance& instance = owner.build(dependency, requester ? *requester : owner);
    self.subscribeTo(dependency, std::move(condition));
    return instance;
}

void Ref::listen(const ProviderBase& provider, std::function<void()> callback)
{
    detail::Entry& self = liveEntry(state_);
    detail::Entry& target = self.owner->ownerOf(provider).entryOf(provider);
    const quint64 id = target.listeners->add(
        false, nullptr, [callback = std::move(callback)](detail::ProviderEvent) { callback(); });
    // The slot keeps the handle, so teardown() ends the listening. No dependency is recorded: the
    // target's invalidation calls back but does not dispose this provider.
    self.listenings.emplace_back(target.listeners, id);
}

void Ref::onDispose(std::function<void()> hook)
{
    liveEntry(state_).disposeHooks.push_back(std::move(hook));
}

}  // namespace tolvane
