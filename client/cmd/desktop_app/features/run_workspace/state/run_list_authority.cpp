/*
 * Builds the keys under which the project catalogue and a thread's run list are read, or no key
 * when an input is missing. The space id is trimmed first, so padded and plain spellings give
 * equal keys.
 */
#include "features/run_workspace/state/run_list_authority.h"

namespace tolvane {

std::optional<RunProjectCatalogAuthority> selectRunProjectCatalogAuthority(
    const std::optional<ProfileIdentityScope>& scope, const QString& spaceId)
{
    const QString space = spaceId.trimmed();
    if (!scope || space.isEmpty())
        return std::nullopt;
    return RunProjectCatalogAuthority{scope->profileId, scope->profileGeneration, space};
}

std::optional<RunListAuthority> selectRunListAuthority(const AsyncValue<RunProjectCatalog>& catalog,
    const std::optional<ProfileIdentityScope>& scope, const std::optional<ChatProject>& project,
    const QString& spaceId)
{
    const QString space = spaceId.trimmed();
    if (!scope || space.isEmpty() || !project || project->id.isEmpty() || project->threadId.isEmpty())
        return std::nullopt;
    // A catalogue being reread is refused even if it still carries a value, so the run list key is
    // withdrawn until that read settles.
    if (catalog.isLoading() || catalog.hasError() || !catalog.hasValue())
        return std::nullopt;
    // Entries are counted instead of stopping at the first hit: two entries with the same project
    // and thread give 2 and therefore no key.
    int matches = 0;
    for (const RunProjectCatalogEntry& entry : catalog.value()) {
        if (entry.projectId == project->id && entry.threadIds.contains(project->threadId))
            ++matches;
    }
    if (matches != 1)
        return std::nullopt;
    return RunListAuthority{scope->profileId, scope->profileGeneration, space, project->id, project->threadId};
}

} // namespace tolvane
