/*
 * Checks a scope before converting it to its protocol message, and compares such messages.
 */
#include "features/translation/domain/models/translation_scope.h"

#include "features/translation/domain/models/translation_failure.h"

#include <google/protobuf/util/message_differencer.h>

namespace tolvane {

brivanta::facade::capability::RoutingScope translationScope(const CapabilityRoutingScope& scope)
{
    // One missing value is enough to refuse: a generation of 0 throws even when both ids are set.
    // The check comes first because toRoutingScope is also used for scopes that are not checked.
    if (scope.profileId.isEmpty() || scope.profileGeneration <= 0 || scope.spaceId.isEmpty() || scope.spaceRevision <= 0) {
        throw TranslationFailure(TranslationFailureKind::scope);
    }
    return toRoutingScope(scope);
}

bool sameRoutingScope(const brivanta::facade::capability::RoutingScope& a,
    const brivanta::facade::capability::RoutingScope& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

} // namespace tolvane
