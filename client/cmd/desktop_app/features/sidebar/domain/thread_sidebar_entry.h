#pragma once

// One task of the sidebar's cross-project sections: a project and one of its threads.
//
//   for (const ThreadSidebarEntry& entry : projection.recent) row(entry.project.title, entry.thread.title());

#include "features/chat/domain/chat_project.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

namespace tolvane {

struct ThreadSidebarEntry {
    ChatProject project;
    brivanta::facade::llm::Thread thread;

    // The thread's project id, U+0000 and its thread id: unique per task, and the last tie-break
    // of both orders.
    QString identity() const;

    bool operator==(const ThreadSidebarEntry& other) const;
};

} // namespace tolvane
