#pragma once

// How the sidebar names a project and what a project row says under it before its tasks load.
//
//   projectDirectoryName(project);   // "site" for a workspace "/home/me/site/"
//   projectSubtitle(project);        // "12 条消息 · main"

#include "features/chat/domain/chat_project.h"

#include <QString>

namespace tolvane {

// The last component of the trimmed, normalised workspace path; the title when there is none.
QString projectDirectoryName(const ChatProject& project);
QString projectSubtitle(const ChatProject& project);

} // namespace tolvane
