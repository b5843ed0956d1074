#pragma once

// The sidebar's cross-project sections: every pinned task, the most recent unpinned ones, and the
// projects whose task list could not be read (the sidebar offers a retry for those).
//
//   ThreadSidebarProjection projection = buildThreadSidebarProjection(projects, threadsByProject);
//   for (const auto& entry : projection.pinned) ...

#include "features/sidebar/domain/thread_sidebar_entry.h"

#include "features/chat/domain/chat_project.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace tolvane {

struct ThreadSidebarProjection {
    static constexpr int kRecentLimit = 8;

    std::vector<ThreadSidebarEntry> pinned;   // never cut
    std::vector<ThreadSidebarEntry> recent;   // at most kRecentLimit
    QStringList failedProjectIds;             // in project-list order

    bool operator==(const ThreadSidebarProjection&) const = default;
};

// Walks the projects in list order; a thread listed under another project's key, a thread that is
// no sidebar task and a repeated task are skipped. The failed list stays empty.
ThreadSidebarProjection buildThreadSidebarProjection(const std::vector<ChatProject>& projects,
    const std::map<QString, std::vector<brivanta::facade::llm::Thread>>& threadsByProject);

} // namespace tolvane
