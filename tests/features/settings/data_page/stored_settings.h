#pragma once

// Settings kept in memory behind the language settings gateway: how often they were read, and a
// store that refuses on request.

#include "core/i18n/language_settings_gateway.h"

#include <QString>

#include <map>
#include <optional>

namespace tolvane::test {

class StoredSettings final : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString key) override
    {
        ++reads;
        const auto found = values.find(key);
        co_return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    QCoro::Task<bool> setSetting(QString key, QString value) override
    {
        if (refuse) {
            co_return false;
        }
        values[key] = value;
        co_return true;
    }
    std::map<QString, QString> values;
    int reads = 0;
    bool refuse = false;
};

} // namespace tolvane::test
