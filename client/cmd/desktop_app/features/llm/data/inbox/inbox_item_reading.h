#pragma once

// Where opening a project inbox item leads.

#include "brivanta/facade/llm/inbox.pb.h"

#include <string>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class InboxItemReading {
public:
    // A collaboration item opens the thread that sent its message, unless that is the thread the
    // user is in or none is named; every other item opens the thread it concerns.
    static std::string threadToOpen(const llm::ProjectInboxItem& item, const std::string& currentThreadId);
};

} // namespace tolvane
