#pragma once

// Translation lookups of the search views: a key with its default text, or a key whose wording
// lives in the translation tables alone.

#include "core/i18n/tr.h"

namespace tolvane::search_ui {

inline QString text(const char* key, const char* fallback, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromLatin1(key), QString::fromUtf8(fallback), args);
}

inline QString keyed(const char* key, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromLatin1(key), std::nullopt, args);
}

} // namespace tolvane::search_ui
