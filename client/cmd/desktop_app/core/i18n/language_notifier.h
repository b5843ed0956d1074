#pragma once

// The current application language. Starts from the start-up language; set() switches at once
// and then keeps the choice in the local cache and the node agent's setting.
//
//   bool kept = co_await ref.read(languageProvider).set(Language::LANGUAGE_EN_US);
//   // true: "settings.language.changed"; false: "settings.language.changed_local_only"

#include "core/i18n/app_language.h"
#include "core/state/notifier.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class LanguageNotifier : public Notifier<Language> {
    Q_OBJECT
public:
    explicit LanguageNotifier(Language initial) : Notifier<Language>(initial) {}

    // True only when both the cache and the node agent kept the new language.
    QCoro::Task<bool> set(Language language);
};

}  // namespace tolvane
