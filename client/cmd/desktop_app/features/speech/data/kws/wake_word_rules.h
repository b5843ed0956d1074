#pragma once

// The app's one wake word and the replies that make a phrase or a session usable.

#include "brivanta/facade/speech/speech_kws.pb.h"

#include <QString>

#include <optional>
#include <string>

namespace tolvane {

inline constexpr char kPrimaryWakeWordKeywordId[] = "user-primary-wake-word";
// Wake-word models come only from the official release.
inline constexpr auto kWakeWordModelSource = brivanta::facade::speech::KWS_MODEL_DOWNLOAD_SOURCE_OFFICIAL_GITHUB_RELEASE;

// The phrase trimmed, the primary keyword id, enabled; no boosting score or threshold.
brivanta::facade::speech::WakeWordDefinition primaryWakeWord(const QString& phrase);

// The form to store: `normalizedPhrase` of a SUPPORTED verdict without `error`; none otherwise.
std::optional<std::string> acceptedWakePhrase(const brivanta::facade::speech::ValidateWakeWordResponse& reply);

// A start succeeded when it has no `error` and names a session.
bool wakeWordSessionStarted(const brivanta::facade::speech::WakeWordSessionResponse& reply);

} // namespace tolvane
