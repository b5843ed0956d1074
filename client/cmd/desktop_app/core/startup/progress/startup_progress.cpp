/*
 * Gives the name that ends a step's translation key, using the enum value as the index into a
 * table.
 */
#include "core/startup/progress/startup_progress.h"

#include <array>

namespace tolvane {

QString startupStepName(StartupStep step)
{
    // Must list the names in the order of StartupStep, one for each member: voice is value 19 and
    // so entry 19. A step inserted in the enum but not here would shift the names of those after
    // it.
    static constexpr std::array<const char*, 25> kNames{
        "preparing", "deviceIdentity", "authenticating", "savingIdentity", "storage",
        "knowledgeDatabase", "userDatabase", "classifierDatabase", "taskDatabase",
        "runtimeDatabase", "endpointDatabase", "spaceDatabase", "plugins", "authorization",
        "services", "tasks", "knowledge", "ai", "media", "voice", "network", "recovery",
        "syncingAuthorization", "savingSession", "ready"};
    return QString::fromLatin1(kNames.at(size_t(step)));
}

}  // namespace tolvane
