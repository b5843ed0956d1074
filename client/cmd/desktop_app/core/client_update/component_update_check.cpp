#include "core/client_update/component_update_check.h"

#include "core/utils/app_errors.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tolvane {

namespace {

// The first entry that is an object naming the component with a string version.
std::optional<std::string> offeredVersion(const nlohmann::json& components, const std::string& name)
{
    for (const nlohmann::json& entry : components) {
        if (!entry.is_object()) {
            continue;
        }
        const auto entryName = entry.find("name");
        const auto entryVersion = entry.find("version");
        if (entryName != entry.end() && entryName->is_string() && entryName->get<std::string>() == name &&
            entryVersion != entry.end() && entryVersion->is_string()) {
            return entryVersion->get<std::string>();
        }
    }
    return std::nullopt;
}

}  // namespace

ComponentUpdateCheckPtr ComponentUpdateCheck::fromUpdaterJson(ClientComponent component,
                                                              const QString& currentVersion,
                                                              const nlohmann::json& result)
{
    const auto manifest = result.is_object() ? result.find("manifest") : result.end();
    if (!result.is_object() || manifest == result.end() || !manifest->is_object()) {
        throw FormatError(QStringLiteral("updater 缺少 manifest"));
    }
    const auto components = manifest->find("components");
    if (components == manifest->end() || !components->is_array()) {
        throw FormatError(QStringLiteral("updater 缺少 components"));
    }
    const std::optional<std::string> version = offeredVersion(*components, wireName(component).toStdString());
    const auto releaseId = manifest->find("release_id");
    const auto available = result.find("available");
    if (!version || releaseId == manifest->end() || !releaseId->is_string() || available == result.end() ||
        !available->is_boolean()) {
        throw FormatError(QStringLiteral("updater 返回字段无效"));
    }
    return std::make_shared<const ComponentUpdateCheck>(ComponentUpdateCheck{
        component, currentVersion, QString::fromStdString(*version), available->get<bool>()});
}

}  // namespace tolvane
