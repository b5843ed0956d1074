#pragma once

#include "features/translation/domain/models/frozen_translation.h"

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/translation/selection.pb.h"

#include <QList>

namespace tolvane {

// The translation targets listed for one scope, in the node agent's order, frozen.
class TranslationDirectory {
public:
    TranslationDirectory(CapabilityRoutingScope scope,
        const google::protobuf::RepeatedPtrField<brivanta::facade::translation::TranslationTarget>& targets);
    TranslationDirectory(CapabilityRoutingScope scope, QList<Frozen<brivanta::facade::translation::TranslationTarget>> targets);

    const CapabilityRoutingScope& scope() const { return scope_; }
    const QList<Frozen<brivanta::facade::translation::TranslationTarget>>& targets() const { return targets_; }

    // The first target whose selection equals `selection` field for field, else null.
    Frozen<brivanta::facade::translation::TranslationTarget> matching(
        const brivanta::facade::translation::TranslationSelection& selection) const;

    bool operator==(const TranslationDirectory& other) const;

private:
    CapabilityRoutingScope scope_;
    QList<Frozen<brivanta::facade::translation::TranslationTarget>> targets_;
};

} // namespace tolvane
