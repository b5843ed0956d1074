#pragma once

// Whether the chat settings may offer coding for a project: only to an agent-mode project whose
// workspace is a usable git checkout, and only while the node agent is reachable.
//
//   toggle->setVisible(codingSettingAvailable(project, connection.isConnected()));

#include "features/chat/domain/chat_project.h"

namespace tolvane {

bool codingSettingAvailable(const ChatProject& project, bool available);

} // namespace tolvane
