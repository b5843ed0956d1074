#pragma once

// One tool an agent may use, as the chat page and the capability card list it.

#include "brivanta/facade/llm/tools.pb.h"

#include <QString>

namespace tolvane {

struct ToolInfo {
    QString name;
    QString description;

    bool operator==(const ToolInfo&) const = default;
};

ToolInfo convertToolInfo(const brivanta::facade::llm::ToolInfo& message);

} // namespace tolvane
