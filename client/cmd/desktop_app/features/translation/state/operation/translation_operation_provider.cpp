/*
 * Builds the operation controller of an entry and hands one flag from a disposed controller to its
 * successor. The dispose hook writes the flag into a map shared through its own provider, and the
 * next build for that entry takes it out.
 */
#include "features/translation/state/operation/translation_operation_provider.h"

#include "features/translation/state/translation_providers/translation_gateway_provider.h"

#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <map>

namespace tolvane {

namespace {

// Entries whose controller was disposed with a flight: their successors start revoked. It reads
// nothing, so it outlives every change of scope.
using Revocations = std::map<TranslationEntry, bool>;
const Provider<std::shared_ptr<Revocations>> translationRevocationsProvider{
    "translationRevocationsProvider", [](Ref&) { return std::make_shared<Revocations>(); }};

} // namespace

const NotifierProviderFamily<TranslationOperationController, TranslationEntry> translationOperationProvider{
    "translationOperationProvider",
    [](Ref& ref, const TranslationEntry& entry) {
        auto revocations = ref.read(translationRevocationsProvider);
        // Reading also clears the mark, so one stopped flight marks one successor; an entry not
        // seen before is inserted as false.
        const bool revoked = std::exchange((*revocations)[entry], false);
        auto controller = std::make_unique<TranslationOperationController>(
            ref.read(capabilityRoutingScopeProvider), ref.read(translationGatewayProvider), revoked);
        // The hook holds its own reference to the map, and it asks hasFlight() before dispose()
        // changes the controller.
        ref.onDispose([raw = controller.get(), revocations, entry] {
            (*revocations)[entry] = raw->hasFlight();
            raw->dispose();
        });
        return controller;
    },
    {&capabilityRoutingScopeProvider, &translationGatewayProvider}};

} // namespace tolvane
