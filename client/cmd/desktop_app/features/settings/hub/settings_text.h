#pragma once

// The settings hub's text lookup: the translation table's text, else the default when one is
// given, else the key.

#include "core/i18n/tr.h"

namespace tolvane {

inline QString settingsText(const char* key, const char* fallback = nullptr)
{
    return tolvane::tr(QString::fromLatin1(key),
        fallback ? std::optional<QString>(QString::fromUtf8(fallback)) : std::nullopt);
}

} // namespace tolvane
