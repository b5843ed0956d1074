/*
 * Keeps a scope with its frozen targets, and looks up and compares targets by message content
 * rather than by address.
 */
#include "features/translation/domain/models/translation_directory.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

TranslationDirectory::TranslationDirectory(CapabilityRoutingScope scope,
    const google::protobuf::RepeatedPtrField<tl::TranslationTarget>& targets)
    : scope_(std::move(scope))
{
    // Deep copies free the directory from the lifetime of the reply that held the messages.
    for (const tl::TranslationTarget& target : targets) {
        targets_.append(frozenTranslation(target));
    }
}

// Shares the given messages; the list must hold no null pointer, since matching() dereferences its
// elements.
TranslationDirectory::TranslationDirectory(CapabilityRoutingScope scope, QList<Frozen<tl::TranslationTarget>> targets)
    : scope_(std::move(scope)), targets_(std::move(targets))
{
}

Frozen<tl::TranslationTarget> TranslationDirectory::matching(const tl::TranslationSelection& selection) const
{
    for (const auto& target : targets_) {
        if (sameMessage(target->selection(), selection)) {
            return target;
        }
    }
    return nullptr;
}

bool TranslationDirectory::operator==(const TranslationDirectory& other) const
{
    // Equal sizes are needed before the loop indexes both lists with one i.
    if (!(scope_ == other.scope_) || targets_.size() != other.targets_.size()) {
        return false;
    }
    for (qsizetype i = 0; i < targets_.size(); ++i) {
        // A shared pointer settles equality without a field comparison. Positions count: the same
        // targets in another order are unequal.
        if (targets_[i] != other.targets_[i] && !sameMessage(*targets_[i], *other.targets_[i])) {
            return false;
        }
    }
    return true;
}

} // namespace tolvane
