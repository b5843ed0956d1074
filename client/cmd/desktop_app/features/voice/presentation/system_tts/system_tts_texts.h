#pragma once

#include "core/i18n/tr.h"

namespace tolvane {

// A text of the read-aloud views; the `llm.system_tts.` keys come from the tables alone.
inline QString systemTtsText(const char* key, const char* fallback = nullptr, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromUtf8(key),
        fallback ? std::optional<QString>(QString::fromUtf8(fallback)) : std::nullopt, args);
}

} // namespace tolvane
