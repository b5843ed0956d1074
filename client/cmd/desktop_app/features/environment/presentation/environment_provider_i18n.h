#pragma once

// The texts the environment state holders make outside a view: looked up in the translation table
// in force at the moment of the call (read, not followed, so a holder's texts keep the language of
// its last fetch), else the default with its {name} placeholders filled in order.
//
//   environmentProviderText("environment.fetch_failed", "获取失败: {error}", {{"error", message}});

#include "core/i18n/tr.h"

namespace tolvane {

QString environmentProviderText(const QString& key, const QString& fallback, const TrArgs& args = {});

} // namespace tolvane
