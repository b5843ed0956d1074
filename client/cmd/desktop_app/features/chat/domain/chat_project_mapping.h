#pragma once

// A facade Project into the app's ChatProject and back.
//
//   ChatProject project = mapProtoProject(reply.project(), threadId);
//   llm::Project message = toProtoProject(project);   // mapProtoProject(message) gives it back

#include "features/chat/domain/chat_project.h"

#include "brivanta/facade/llm/projects.pb.h"

namespace tolvane {

// An untitled project (or one titled "新对话") takes the default title and says so; missing
// creation and update times read as now (the app clock). A missing settings record takes the
// defaults with a 262144-token limit, a present one with 4096 for an unset limit; an explicit 0
// temperature or top-p is kept (the fields carry presence).
ChatProject mapProtoProject(const brivanta::facade::llm::Project& project, const QString& threadId = {});

// Every field the project record carries; the thread id has no place in it.
brivanta::facade::llm::Project toProtoProject(const ChatProject& project);

} // namespace tolvane
