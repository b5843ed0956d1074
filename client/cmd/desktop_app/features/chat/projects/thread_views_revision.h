#pragma once

// Marks a project's thread views stale. The task list and tree of a project watch its revision,
// so raising it reloads them, and through them the sidebar projection. The branch controller
// raises it after every change of a project's threads; the sidebar raises it for the projects
// the projection reports as failed, to retry them.
//
//   ref.read(threadViewsRevisionProvider).invalidate(projectId);

#include "core/state/notifier.h"
#include "core/state/provider.h"

#include <QString>

#include <cstdint>
#include <map>

namespace tolvane {

struct ThreadViewsRevision {
    std::map<QString, std::uint64_t> byProject;

    std::uint64_t of(const QString& projectId) const;
    bool operator==(const ThreadViewsRevision&) const = default;
};

class ThreadViewsRevisionNotifier : public Notifier<ThreadViewsRevision> {
public:
    void invalidate(const QString& projectId);
};

extern const NotifierProvider<ThreadViewsRevisionNotifier> threadViewsRevisionProvider;

} // namespace tolvane
