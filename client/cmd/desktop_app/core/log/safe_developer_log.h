#pragma once

#include "core/log/log_event.h"

namespace tolvane {

// Entry point of older call sites that log with a free-form name: the name (sanitised) becomes
// the tag of a TaggedLogger kept for the process ("LegacyDeveloperLog" for a blank name). Without
// an error the line is a trace line; with one an error line.
class SafeDeveloperLog {
public:
    SafeDeveloperLog() = delete;

    static void log(const QString& message, const QString& name, const LogDetails& details = {});
};

}  // namespace tolvane
