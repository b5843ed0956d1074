/*
 * Settles the start-up language from the node agent, the local cache and the system locale, and
 * writes the result back. The node agent calls turn exceptions into an empty or false result, so
 * an unreachable agent leads to the next source instead of failing the start.
 */
#include "core/i18n/language_bootstrap.h"

#include "core/async/guarded_launch.h"
#include "core/i18n/language_settings_gateway.h"
#include "core/persistence/app_preferences.h"

namespace tolvane::LanguageBootstrap {

QCoro::Task<Language> resolveInitialLanguage()
{
    const std::optional<Language> cached =
        AppLanguage::fromNumber(kBootstrapLanguagePreference.stored(appPreferences()));
    const std::optional<Language> fromNodeAgent = co_await loadFromNodeAgent();
    // With no agent setting and a cached 3, the result is LANGUAGE_EN_US. The system locale is
    // detected in every case, since value_or evaluates its argument even when it is not needed.
    const Language chosen = AppLanguage::forApplication(
        fromNodeAgent.value_or(cached.value_or(detectSystemLanguage())));
    // Written even when the agent supplied the language, so the cache can stand in for it at a
    // later start.
    kBootstrapLanguagePreference.write(appPreferences(), static_cast<qint64>(chosen));
    if (!fromNodeAgent) {
        // Not awaited, so start-up does not wait for the write; its result is dropped.
        launchGuarded(syncToNodeAgent(chosen));
    }
    co_return chosen;
}

QCoro::Task<bool> cache(Language language)
{
    try {
        co_return kBootstrapLanguagePreference.write(
            appPreferences(), static_cast<qint64>(AppLanguage::forApplication(language)));
    } catch (...) {
        co_return false;
    }
}

Language detectSystemLanguage()
{
    return AppLanguage::fromLocale(QLocale::system());
}

QCoro::Task<std::optional<Language>> loadFromNodeAgent()
{
    try {
        // Tasks are made in statements of their own: GCC 12 may destroy temporaries of a
        // co_await expression twice.
        QCoro::Task<std::optional<QString>> reading =
            languageSettingsGateway().getSetting(kLanguageSettingKey);
        // Awaited inside the try, so a failure while reading is caught as well as one while making
        // the call.
        co_return AppLanguage::fromStorageValue(co_await std::move(reading));
    } catch (...) {
        co_return std::nullopt;
    }
}

// Sends the language as given; callers map it with forApplication first, because loadFromNodeAgent
// reads back only application languages.
QCoro::Task<bool> syncToNodeAgent(Language language)
{
    try {
        QCoro::Task<bool> writing =
            languageSettingsGateway().setSetting(kLanguageSettingKey, AppLanguage::storageValue(language));
        co_return co_await std::move(writing);
    } catch (...) {
        co_return false;
    }
}

}  // namespace tolvane::LanguageBootstrap
