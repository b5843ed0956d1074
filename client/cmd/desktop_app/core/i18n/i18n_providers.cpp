/*
 * Wires the chosen language to a translation table through providers. languageProvider holds the
 * choice, i18nProvider's notifier loads a table each time that choice changes, and
 * effectiveI18nProvider picks the table to show from the loaded one, the preloaded one and the
 * current language. The loaded table can lag behind the language, so the pick compares languages
 * before it trusts a match.
 */
#include "core/i18n/i18n_providers.h"

#include "core/i18n/language_bootstrap.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

// Wraps a table already at hand in a task, so that select can pass either source to load. The
// parameter is taken by value and so lives in the coroutine's own frame.
QCoro::Task<I18nServicePtr> ready(I18nServicePtr service)
{
    co_return service;
}

bool isFor(const I18nServicePtr& service, Language language)
{
    return service && service->language() == language;
}

}  // namespace

I18nNotifier::I18nNotifier(I18nServicePtr preloaded, QString assetRoot)
    : preloaded_(std::move(preloaded)), assetRoot_(std::move(assetRoot))
{
}

void I18nNotifier::select(Language language)
{
    // The preloaded table is kept for the notifier's lifetime, so switching away from its language
    // and back reads no files the second time.
    load(isFor(preloaded_, language) ? ready(preloaded_) : I18nService::load(language, assetRoot_));
}

const Provider<Language> bootstrapLanguageProvider{
    "bootstrapLanguageProvider", [](Ref&) { return LanguageBootstrap::detectSystemLanguage(); }};

// The start-up language only seeds the notifier; later changes come through LanguageNotifier::set.
const NotifierProvider<LanguageNotifier> languageProvider{
    "languageProvider",
    [](Ref& ref) { return std::make_unique<LanguageNotifier>(ref.read(bootstrapLanguageProvider)); },
    {&bootstrapLanguageProvider}};

const Provider<QLocale> localeProvider{
    "localeProvider", [](Ref& ref) { return AppLanguage::locale(ref.watch(languageProvider)); },
    {&languageProvider}};

// Null unless overridden; isFor treats null as no match, so the table is then loaded from the
// asset root.
const Provider<I18nServicePtr> bootstrapI18nProvider{"bootstrapI18nProvider",
                                                     [](Ref&) { return I18nServicePtr(); }};

const Provider<QString> i18nAssetRootProvider{"i18nAssetRootProvider",
                                              [](Ref&) { return I18nService::kDefaultAssetRoot; }};

const NotifierProvider<I18nNotifier> i18nProvider{
    "i18nProvider",
    [](Ref& ref) {
        auto notifier = std::make_unique<I18nNotifier>(ref.read(bootstrapI18nProvider),
                                                       ref.read(i18nAssetRootProvider));
        LanguageNotifier& language = ref.read(languageProvider);
        // The first load is started here; the listener below serves the changes after it.
        notifier->select(language.state());
        // The same notifier reloads, so the previous table stays offered while the next loads.
        ref.listen(languageProvider,
                   [target = notifier.get(), &language] { target->select(language.state()); });
        return notifier;
    },
    {&bootstrapI18nProvider, &i18nAssetRootProvider, &languageProvider}};

const Provider<I18nServicePtr> effectiveI18nProvider{
    "effectiveI18nProvider",
    [](Ref& ref) {
        const AsyncValue<I18nServicePtr> loaded = ref.watch(i18nProvider);
        const Language language = ref.watch(languageProvider);
        return selectEffectiveI18n(loaded, ref.read(bootstrapI18nProvider), language);
    },
    {&i18nProvider, &languageProvider, &bootstrapI18nProvider}};

// Example: zh_CN is loaded and preloaded, and the language turns to en_US. Neither matches, so the
// zh_CN table stays in use until the en_US one arrives. The result is null only when there is
// neither a loaded nor a preloaded table.
I18nServicePtr selectEffectiveI18n(const AsyncValue<I18nServicePtr>& loaded,
                                   const I18nServicePtr& preloaded, Language language)
{
    const I18nServicePtr current = loaded.hasValue() ? loaded.value() : I18nServicePtr();
    if (isFor(current, language)) {
        return current;
    }
    if (isFor(preloaded, language)) {
        return preloaded;
    }
    return current ? current : preloaded;
}

}  // namespace tolvane
