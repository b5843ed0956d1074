#pragma once

// The node agent's user settings as the language code needs them: the "language" setting is read
// at start-up and written when the user picks a language.
//
//   setLanguageSettingsGateway(std::make_shared<MyUserSettingsGateway>());   // once, at start-up
//   std::optional<QString> value = co_await languageSettingsGateway().getSetting(key);
//
// Until the user-settings client installs its gateway, an offline one answers: nothing stored,
// nothing written.

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace tolvane {

class LanguageSettingsGateway {
public:
    virtual ~LanguageSettingsGateway() = default;
    // The stored value, or absent when not found, unreachable or failed.
    virtual QCoro::Task<std::optional<QString>> getSetting(QString key) = 0;
    // True when the node agent stored the value.
    virtual QCoro::Task<bool> setSetting(QString key, QString value) = 0;
};

// The node agent's name of the setting.
inline const QString kLanguageSettingKey = QStringLiteral("language");

LanguageSettingsGateway& languageSettingsGateway();
// An empty pointer restores the offline gateway.
void setLanguageSettingsGateway(std::shared_ptr<LanguageSettingsGateway> gateway);

}  // namespace tolvane
