/*
 * Builds both notifiers and wires the list to its gateways and the current project; the list's
 * dependencies name the three providers it reads.
 */
#include "features/chat/projects/project_providers.h"


#include "core/state/ref.h"

namespace tolvane {

const NotifierProvider<CurrentProjectNotifier> currentProjectProvider{
    "currentProjectProvider", [](Ref&) { return std::make_unique<CurrentProjectNotifier>(); }};

const NotifierProvider<ProjectListNotifier> projectListProvider{"projectListProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<ProjectListNotifier>(*ref.read(projectGatewayProvider),
            *ref.read(threadGatewayProvider), ref.read(currentProjectProvider));
        // Moving the unique_ptr out afterwards leaves the notifier where it is, so the running
        // load's this stays valid.
        notifier->build();
        return notifier;
    },
    {&projectGatewayProvider, &threadGatewayProvider, &currentProjectProvider}};

} // namespace tolvane
