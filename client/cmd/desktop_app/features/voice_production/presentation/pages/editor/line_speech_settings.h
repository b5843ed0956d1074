#pragma once

// A line's own speed, volume and pitch as its speech panel shows and saves them. A value at its
// neutral setting (1.0, 1.0, 0.0) is saved as absent, so the line follows its role again; clearing
// sends everything, empty and zero.

#include "features/voice_production/data/services/voice_production_results.h"

namespace tolvane::voice_production {

struct SpeechSlider {
    double min;
    double max;
    // (max - min) × 20: steps of 0.05.
    int divisions() const;
    double clamp(double value) const;
};

inline constexpr SpeechSlider kSpeedSlider{0.5, 2.0};
inline constexpr SpeechSlider kVolumeSlider{0.1, 1.0};
inline constexpr SpeechSlider kPitchSlider{-1.0, 1.0};

// "1.00x", "100%", "+0.00" / "-0.50".
QString speedText(double speed);
QString volumeText(double volume);
QString pitchText(double pitch);

struct LineSpeechSettings {
    QString voiceId;
    QString languageCode;
    double speed = 1.0;
    double volume = 1.0;
    double pitch = 0.0;

    // A stored speed or volume of 0 or less means none: neutral.
    static LineSpeechSettings of(const DialogueLine& line);
    // The five override fields of an update; neutral ones absent.
    LineUpdate saved(const QString& lineId) const;
    // Back to neutral, and the update that says so with every field present.
    LineUpdate cleared(const QString& lineId);
};

} // namespace tolvane::voice_production
