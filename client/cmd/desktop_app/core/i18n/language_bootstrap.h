#pragma once

// The start-up language and the two places it is kept: the local cache (preference
// "bootstrap.language.value.v1") and the node agent's "language" setting.
//
//   Language initial = co_await LanguageBootstrap::resolveInitialLanguage();
//
// The node agent's setting wins over the cache, the cache over the system locale; a language
// chosen without the node agent's setting is pushed to it in the background.

#include "core/i18n/app_language.h"
#include "core/persistence/preference.h"

#include <QCoro/QCoroTask>

namespace tolvane {

inline const Preference<qint64> kBootstrapLanguagePreference{
    QStringLiteral("bootstrap.language.value.v1"), 0};

namespace LanguageBootstrap {

// Preference failures are not caught: they fail the start-up load.
QCoro::Task<Language> resolveInitialLanguage();
// Stores forApplication(language); false when it could not be stored.
QCoro::Task<bool> cache(Language language);
Language detectSystemLanguage();

// The node agent's "language" setting as an application language, when it holds one.
QCoro::Task<std::optional<Language>> loadFromNodeAgent();
// Writes the setting; false when the node agent did not store it.
QCoro::Task<bool> syncToNodeAgent(Language language);

}  // namespace LanguageBootstrap

}  // namespace tolvane
