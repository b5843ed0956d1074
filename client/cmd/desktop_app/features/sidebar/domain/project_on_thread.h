#pragma once

// The project entry that opens `thread`: what selecting a thread or creating one puts into the
// project list and the current project.
//
//   ChatProject opened = projectOnThread(listed, created, clock().nowUtc().toLocalTime());

#include "features/chat/domain/chat_project.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QDateTime>

namespace tolvane {

// Counts are the thread's; its update time when it has one, else `now`; its last message time
// when it has one, else the project's stays.
ChatProject projectOnThread(const ChatProject& project, const brivanta::facade::llm::Thread& thread,
    const QDateTime& now);

} // namespace tolvane
