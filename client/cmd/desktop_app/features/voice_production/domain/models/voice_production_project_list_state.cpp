/*
 * Makes changed copies of the project list record and filters a deleted project out of a list.
 * Copies share one immutable list until a change brings a new one, so switching only the loading
 * flag copies no projects.
 */
#include "features/voice_production/domain/models/voice_production_project_list_state.h"

#include <algorithm>
#include <iterator>

namespace tolvane::voice_production {

const ProjectListState& ProjectListState::empty()
{
    static const ProjectListState record;
    return record;
}

ProjectListState ProjectListState::copyWith(ProjectListChanges changes) const
{
    ProjectListState next = *this;
    // The new list gets its own allocation, so older records that share the previous pointer still
    // see their projects.
    if (changes.projects)
        next.projects_ = std::make_shared<const VoiceProductionProjectList>(std::move(*changes.projects));
    if (changes.isLoading)
        next.isLoading_ = *changes.isLoading;
    if (changes.total)
        next.total_ = *changes.total;
    next.error_ = std::move(changes.error);
    return next;
}

bool ProjectListState::operator==(const ProjectListState& other) const
{
    // Lists are compared by content, so two loads with equal projects are equal despite different
    // pointers.
    return *projects_ == *other.projects_ && isLoading_ == other.isLoading_ && error_ == other.error_
        && total_ == other.total_;
}

std::function<bool(const VoiceProductionProject&)> keepUnlessDeleted(QString deletedId)
{
    return [deletedId = std::move(deletedId)](const VoiceProductionProject& project) {
        return project.projectId != deletedId;
    };
}

VoiceProductionProjectList withoutDeleted(const VoiceProductionProjectList& projects, const QString& deletedId)
{
    VoiceProductionProjectList kept;
    std::copy_if(projects.begin(), projects.end(), std::back_inserter(kept), keepUnlessDeleted(deletedId));
    return kept;
}

} // namespace tolvane::voice_production
