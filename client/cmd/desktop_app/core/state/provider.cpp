/*
 * Stores what makes up a provider key and runs no factory; building and owning instances is left
 * to the container.
 */
#include "core/state/provider.h"

namespace tolvane {

ProviderBase::ProviderBase(const char* name, detail::Builder builder,
                           std::initializer_list<const ProviderBase*> dependencies, ProviderLife life)
    : name_(name), builder_(std::move(builder)), dependencies_(dependencies), family_(nullptr),
      life_(life)
{
}

// A member lives as its family does, or is kept when the family is null.
ProviderBase::ProviderBase(const char* name, detail::Builder builder,
                           std::vector<const ProviderBase*> dependencies, const ProviderBase* family)
    : name_(name), builder_(std::move(builder)), dependencies_(std::move(dependencies)),
      family_(family), life_(family ? family->life() : ProviderLife::kept)
{
}

}  // namespace tolvane
