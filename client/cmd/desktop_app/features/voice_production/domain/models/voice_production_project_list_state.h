#pragma once

// The voice production workbench's project list: the projects of the last load, whether a load
// runs, the last failure's public text and the node agent's count of all projects. Its own
// namespace keeps it apart from the assistant's project list of the same name.
//
//   state = state.copyWith({.isLoading = true});                        // a load starts; error cleared
//   state = state.copyWith({.projects = withoutDeleted(state.projects(), id),
//                           .total = state.total() - 1});
//   state = state.copyWith({.error = publicErrorMessage(failure)});     // the rest kept
//
// A failure never empties the list, so a list on screen stays on screen.

#include "features/voice_production/domain/models/voice_production_project.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tolvane::voice_production {

using VoiceProductionProjectList = std::vector<VoiceProductionProject>;

// What copyWith replaces. An absent projects, isLoading or total keeps this record's value; error
// is taken as given, so every copy that passes none clears it.
struct ProjectListChanges {
    std::optional<VoiceProductionProjectList> projects;
    std::optional<bool> isLoading;
    std::optional<QString> error;
    std::optional<int> total;
};

class ProjectListState {
public:
    // The shared empty record: no projects, not loading, no error, total 0.
    static const ProjectListState& empty();

    ProjectListState() = default;

    const VoiceProductionProjectList& projects() const { return *projects_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<QString>& error() const { return error_; }
    // Can exceed projects().size(): a load reads only the first page but the count of all.
    int total() const { return total_; }

    ProjectListState copyWith(ProjectListChanges changes = {}) const;

    bool operator==(const ProjectListState& other) const;

private:
    // Shared between copies that keep the list; a changed list is a new one.
    std::shared_ptr<const VoiceProductionProjectList> projects_ = std::make_shared<const VoiceProductionProjectList>();
    bool isLoading_ = false;
    std::optional<QString> error_;
    int total_ = 0;
};

// The delete step's filter: keeps every project whose id is not `deletedId`.
std::function<bool(const VoiceProductionProject&)> keepUnlessDeleted(QString deletedId);

// The list without the deleted project, in its order (every entry with that id goes).
VoiceProductionProjectList withoutDeleted(const VoiceProductionProjectList& projects, const QString& deletedId);

} // namespace tolvane::voice_production
