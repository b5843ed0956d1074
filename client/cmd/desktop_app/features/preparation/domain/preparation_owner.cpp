/*
 * Allocates the immutable data whose address is the owner's identity: copies compare equal, two
 * owners built from equal arguments do not.
 */
#include "features/preparation/domain/preparation_owner.h"

namespace tolvane {

PreparationOwner::PreparationOwner() : PreparationOwner(std::nullopt, std::nullopt) {}

PreparationOwner::PreparationOwner(std::optional<CapabilityRoutingScope> scope, std::optional<QString> knowledgeBaseId)
    : data_(std::make_shared<const Data>(Data{std::move(scope), std::move(knowledgeBaseId)}))
{
}

} // namespace tolvane
