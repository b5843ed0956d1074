#pragma once

// The speaker colour rule shared by the transcript and the speaker views: the first "#" is
// dropped, "FF" goes in front and the low 32 bits are read as ARGB, so "#3B82F6" is opaque and
// eight digits keep their own alpha. Text that is not hexadecimal gives none (callers fall back
// to grey 0xFF9E9E9E).

#include <QColor>
#include <QString>

#include <optional>

namespace tolvane {

inline constexpr unsigned kSpeakerFallbackColor = 0xFF9E9E9Eu;

std::optional<QColor> speakerColorFromText(const QString& text);
QColor speakerColorOrGrey(const QString& text);

} // namespace tolvane
