/*
 * Formats a line's audio length and detects its own speech settings.
 */
#include "features/voice_production/domain/models/dialogue_line.h"

namespace tolvane::voice_production {

QString DialogueLine::durationFormatted() const
{
    if (audioDurationMs <= 0) {
        return QString();
    }
    // Fractions are cut, not rounded: 59999 ms gives "59s" and 500 ms gives "0s".
    const qint64 seconds = audioDurationMs / 1000;
    const qint64 minutes = seconds / 60;
    if (minutes == 0) {
        return QStringLiteral("%1s").arg(seconds);
    }
    return QStringLiteral("%1m %2s").arg(minutes).arg(seconds % 60);
}

bool DialogueLine::hasTtsOverride() const
{
    return !ttsVoiceId.isEmpty() || !ttsLanguageCode.isEmpty() || ttsSpeed > 0;
}

} // namespace tolvane::voice_production
