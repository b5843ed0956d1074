#pragma once

// The node agent's user settings ("llm.workspace_root", "language" and the like) over the settings
// facade's UserSettingsService, 10 s per call. Reads answer nothing and writes false when there is
// no connection or the call fails, so a caller only ever sees "not stored". Installed as the
// app's settings gateway at start-up (setLanguageSettingsGateway).
//
//   std::optional<QString> root = co_await UserSettingsGrpcService::instance().getSetting(key);

#include "core/i18n/language_settings_gateway.h"
#include "core/services/base_grpc_service.h"

namespace tolvane {

class UserSettingsGrpcService final : public BaseGrpcService, public LanguageSettingsGateway {
public:
    static constexpr std::chrono::seconds kTimeout{10};
    static constexpr const char* kGetMethod = "/brivanta.facade.settings.UserSettingsService/GetSetting";
    static constexpr const char* kSetMethod = "/brivanta.facade.settings.UserSettingsService/SetSetting";

    static UserSettingsGrpcService& instance();
    explicit UserSettingsGrpcService(const ChannelProvider& channels) : BaseGrpcService(channels) {}

    QCoro::Task<std::optional<QString>> getSetting(QString key) override;
    QCoro::Task<bool> setSetting(QString key, QString value) override;

protected:
    QString serviceName() const override { return QStringLiteral("UserSettingsGrpcService"); }
};

} // namespace tolvane
