/*
 * Keeps the gateway in use in one function-local static that starts as the offline one on first
 * use, so a call made before any installation still gets an answer.
 */
#include "core/i18n/language_settings_gateway.h"

namespace tolvane {

namespace {

class OfflineLanguageSettingsGateway final : public LanguageSettingsGateway {
public:
    QCoro::Task<std::optional<QString>> getSetting(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> setSetting(QString, QString) override { co_return false; }
};

std::shared_ptr<LanguageSettingsGateway>& gatewaySlot()
{
    static std::shared_ptr<LanguageSettingsGateway> gateway =
        std::make_shared<OfflineLanguageSettingsGateway>();
    return gateway;
}

}  // namespace

LanguageSettingsGateway& languageSettingsGateway()
{
    // The reference carries no ownership, so it must not be kept across a call that replaces the
    // gateway.
    return *gatewaySlot();
}

void setLanguageSettingsGateway(std::shared_ptr<LanguageSettingsGateway> gateway)
{
    gatewaySlot() = gateway ? std::move(gateway) : std::make_shared<OfflineLanguageSettingsGateway>();
}

}  // namespace tolvane
