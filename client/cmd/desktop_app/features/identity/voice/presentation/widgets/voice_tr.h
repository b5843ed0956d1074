#pragma once

// How the voice and guest settings screens look up their texts: every key's text lives in the
// translation tables only, so there is no fallback to give.
//
//   title->setText(voiceTr("settings.voice_guest.template.title", {{QStringLiteral("index"), 1}}));

#include "core/i18n/tr.h"

namespace tolvane {

inline QString voiceTr(const char* key, const TrArgs& args = {})
{
    return tolvane::tr(QString::fromLatin1(key), std::nullopt, args);
}

} // namespace tolvane
