#include "features/voice_production/presentation/pages/editor/line_speech_settings.h"

#include "core/labels/format_utils.h"

#include <algorithm>
#include <cmath>

namespace tolvane::voice_production {

int SpeechSlider::divisions() const { return static_cast<int>(std::lround((max - min) * 20)); }
double SpeechSlider::clamp(double value) const { return std::clamp(value, min, max); }

QString speedText(double speed) { return QString::number(speed, 'f', 2) + QLatin1Char('x'); }
QString volumeText(double volume) { return formatPercent(volume); }
QString pitchText(double pitch) { return (pitch >= 0 ? QStringLiteral("+") : QString()) + QString::number(pitch, 'f', 2); }

LineSpeechSettings LineSpeechSettings::of(const DialogueLine& line)
{
    LineSpeechSettings settings;
    settings.voiceId = line.ttsVoiceId;
    settings.languageCode = line.ttsLanguageCode;
    settings.speed = line.ttsSpeed > 0 ? line.ttsSpeed : 1.0;
    settings.volume = line.ttsVolume > 0 ? line.ttsVolume : 1.0;
    settings.pitch = line.ttsPitch;
    return settings;
}

LineUpdate LineSpeechSettings::saved(const QString& lineId) const
{
    LineUpdate update{.lineId = lineId};
    if (!voiceId.isEmpty()) {
        update.ttsVoiceId = voiceId;
    }
    if (!languageCode.isEmpty()) {
        update.ttsLanguageCode = languageCode;
    }
    if (speed != 1.0) {
        update.ttsSpeed = speed;
    }
    if (volume != 1.0) {
        update.ttsVolume = volume;
    }
    if (pitch != 0.0) {
        update.ttsPitch = pitch;
    }
    return update;
}

LineUpdate LineSpeechSettings::cleared(const QString& lineId)
{
    *this = LineSpeechSettings{};
    return LineUpdate{.lineId = lineId, .ttsVoiceId = QString(), .ttsLanguageCode = QString(), .ttsSpeed = 0.0,
        .ttsVolume = 0.0, .ttsPitch = 0.0};
}

} // namespace tolvane::voice_production
