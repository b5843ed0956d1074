#pragma once

// The node agent's user settings kept in memory, for views that read and write them.
//
//   MemoryUserSettings settings;
//   settings.values[QStringLiteral("developer_mode_enabled")] = QStringLiteral("true");
//   userSettingsGatewayProvider.overrideWithValue(static_cast<LanguageSettingsGateway*>(&settings))

#include "core/i18n/language_settings_gateway.h"

#include <map>
#include <optional>

namespace tolvane::test {

class MemoryUserSettings final : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString key) override
    {
        const auto found = values.find(key);
        co_return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<bool> setSetting(QString key, QString value) override
    {
        values[key] = value;
        co_return true;
    }
    std::map<QString, QString> values;
};

}  // namespace tolvane::test
