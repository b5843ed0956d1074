#pragma once

#include "core/i18n/i18n_service.h"

namespace tolvane {

// What the start-up loader prepared for the root view: the initial language and its loaded
// translations.
struct AppBootstrapSnapshot {
    Language language;
    I18nServicePtr i18n;
};

}  // namespace tolvane
