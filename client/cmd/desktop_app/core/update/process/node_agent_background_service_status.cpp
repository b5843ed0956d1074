#include "core/update/process/node_agent_background_service_status.h"

#include "core/utils/app_errors.h"

namespace tolvane {

NodeAgentBackgroundServiceStatus NodeAgentBackgroundServiceStatus::fromJson(const nlohmann::json& object)
{
    const auto has = [&object](const char* key, auto isType) {
        const auto found = object.find(key);
        return found != object.end() && isType(*found);
    };
    const auto isString = [](const nlohmann::json& value) { return value.is_string(); };
    const auto isBoolean = [](const nlohmann::json& value) { return value.is_boolean(); };
    if (!object.is_object() || !has("manager", isString) || !has("installed", isBoolean) ||
        !has("running", isBoolean)) {
        throw FormatError(QStringLiteral("node_agent service status 字段无效"));
    }
    return {object["installed"].get<bool>(), object["running"].get<bool>()};
}

}  // namespace tolvane
