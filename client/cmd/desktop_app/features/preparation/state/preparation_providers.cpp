/*
 * Counts the keep-alive objects of each owner in a map read from the container, and invalidates
 * the owner's controller when the last one is destroyed.
 */
#include "features/preparation/state/preparation_providers.h"

#include "core/state/provider_container.h"

namespace tolvane {

PreparationKeepAlive::PreparationKeepAlive(ProviderContainer& scope, PreparationOwner owner)
    : scope_(scope), owner_(std::move(owner)), counts_(scope.read(preparationObserversProvider))
{
    ++(*counts_)[owner_];
}

PreparationKeepAlive::~PreparationKeepAlive()
{
    auto found = counts_->find(owner_);
    // With two objects, the first destructor leaves 1 and returns.
    if (found == counts_->end() || --found->second > 0) {
        return;
    }
    counts_->erase(found);
    scope_.invalidate(preparationProvider(owner_));
}

} // namespace tolvane
