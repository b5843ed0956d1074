/*
 * Keeps one entry's chosen target in step with the directory notifier. select() accepts a target
 * only if the current directory lists it as selectable, and each change of the directory tests the
 * stored choice again. Both paths look the selection up in the directory instead of keeping a copy
 * of the target.
 */
#include "features/translation/state/selection/translation_selection_controller.h"

#include "features/translation/domain/models/translation_failure.h"

#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

namespace tolvane {

namespace tl = brivanta::facade::translation;

TranslationSelectionController::TranslationSelectionController(std::optional<CapabilityRoutingScope> scope,
    TranslationDirectoryNotifier& directory)
    : scope_(std::move(scope)), directory_(&directory)
{
    // With this object as the connection's context, Qt drops the connection when the controller is
    // destroyed.
    connect(&directory, &NotifierBase::changed, this, [this] { directoryChanged(); });
}

void TranslationSelectionController::directoryChanged()
{
    if (!directory_ || !state().selection) {
        return;
    }
    const AsyncValue<TranslationDirectory>& value = directory_->state();
    // Loading and failure say nothing about the target, so the choice survives them: a refresh
    // that goes from loading to data clears it only if the new data lacks the target.
    if (value.isLoading() || value.hasError() || !value.hasValue()) {
        return;
    }
    const auto target = value.value().matching(*state().selection);
    if (!target || !target->selectable()) {
        setState({});
    }
}

void TranslationSelectionController::select(const tl::TranslationSelection& selection)
{
    const auto refuse = [] { throw TranslationFailure(TranslationFailureKind::selection); };
    // The pointer is a QPointer and turns null once the notifier is destroyed.
    if (!directory_ || !scope_) {
        refuse();
    }
    const AsyncValue<TranslationDirectory>& value = directory_->state();
    if (value.isLoading() || value.hasError() || !value.hasValue() || !(value.value().scope() == *scope_)) {
        refuse();
    }
    const auto target = value.value().matching(selection);
    if (!target || !target->selectable()) {
        refuse();
    }
    // Reached only after every check, so a refused selection leaves the earlier choice in place.
    setState({frozenTranslation(selection)});
}

const NotifierProviderFamily<TranslationSelectionController, TranslationEntry> translationSelectionProvider{
    "translationSelectionProvider",
    [](Ref& ref, const TranslationEntry&) {
        return std::make_unique<TranslationSelectionController>(
            ref.read(capabilityRoutingScopeProvider), ref.read(translationDirectoryProvider));
    },
    {&capabilityRoutingScopeProvider, &translationDirectoryProvider}};

} // namespace tolvane
