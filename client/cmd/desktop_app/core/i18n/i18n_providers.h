#pragma once

// The language and translation state of the UI, as providers:
//
//   Language current = container.read(languageProvider).state();
//   I18nServicePtr texts = container.read(effectiveI18nProvider);   // may be null
//
// Start-up overrides bootstrapLanguageProvider and bootstrapI18nProvider with what it loaded; a
// language change reloads i18nProvider while effectiveI18nProvider keeps the previous table until
// the new one is there.

#include "core/i18n/i18n_service.h"
#include "core/i18n/language_notifier.h"
#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <QLocale>

namespace tolvane {

// The translation table of the current language, reloaded when the language changes.
class I18nNotifier : public AsyncValueNotifier<I18nServicePtr> {
    Q_OBJECT
public:
    I18nNotifier(I18nServicePtr preloaded, QString assetRoot);
    // Uses the preloaded table when it is for `language`, else loads one.
    void select(Language language);

private:
    I18nServicePtr preloaded_;
    QString assetRoot_;
};

extern const Provider<Language> bootstrapLanguageProvider;
extern const NotifierProvider<LanguageNotifier> languageProvider;
extern const Provider<QLocale> localeProvider;

extern const Provider<I18nServicePtr> bootstrapI18nProvider;
// Where I18nService::load reads the tables (tests override it).
extern const Provider<QString> i18nAssetRootProvider;
extern const NotifierProvider<I18nNotifier> i18nProvider;
extern const Provider<I18nServicePtr> effectiveI18nProvider;

// Which table is in force for `language`: the loaded one when it matches, else the preloaded one
// when it matches, else whichever exists.
I18nServicePtr selectEffectiveI18n(const AsyncValue<I18nServicePtr>& loaded,
                                   const I18nServicePtr& preloaded, Language language);

}  // namespace tolvane
