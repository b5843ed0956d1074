/*
 * Publishes the mapped language before the first await, so the UI switches without waiting and a
 * failed save does not undo it.
 */
#include "core/i18n/language_notifier.h"

#include "core/i18n/language_bootstrap.h"

namespace tolvane {

QCoro::Task<bool> LanguageNotifier::set(Language language)
{
    const Language chosen = AppLanguage::forApplication(language);
    setState(chosen);
    const bool cached = co_await LanguageBootstrap::cache(chosen);
    // Runs even when caching failed; the two results are combined only afterwards.
    const bool synced = co_await LanguageBootstrap::syncToNodeAgent(chosen);
    co_return cached && synced;
}

}  // namespace tolvane
