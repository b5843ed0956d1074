#pragma once

#include <nlohmann/json.hpp>

namespace tolvane {

// What the node agent's "service status" says of its background service.
struct NodeAgentBackgroundServiceStatus {
    bool installed = false;
    bool running = false;

    // "manager" must be a text and "installed" and "running" booleans; other keys are ignored.
    // Throws FormatError "node_agent service status 字段无效".
    static NodeAgentBackgroundServiceStatus fromJson(const nlohmann::json& object);

    bool operator==(const NodeAgentBackgroundServiceStatus&) const = default;
};

}  // namespace tolvane
