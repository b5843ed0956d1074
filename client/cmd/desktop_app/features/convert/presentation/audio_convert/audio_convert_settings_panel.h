#pragma once

// The settings of the audio convert page: target format, bit rate (lossy formats only), sample
// rate, channels, loudness normalisation and the output preview, made once and shown again on
// each change. Texts are fixed.

#include "features/convert/presentation/components/output_preview_box.h"

#include "core/widgets/binding/bound_part.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace tolvane {

struct AudioSettings {
    QString targetFormat = QStringLiteral("MP3");
    int bitrate = 192;
    int sampleRate = 44100;
    int channels = 2;
    bool normalizeVolume = false;
};

struct AudioSettingsCallbacks {
    std::function<void(const QString&)> onFormatChanged;
    std::function<void(int)> onBitrateChanged;
    std::function<void(int)> onSampleRateChanged;
    std::function<void(int)> onChannelsChanged;
    std::function<void(bool)> onNormalizeChanged;
};

// FLAC and WAV take no bit rate (exact, case-sensitive).
bool isLosslessAudioFormat(const QString& format);
// 22050 reads "22 kHz", 800 reads "800 Hz".
QString sampleRateChipLabel(int hertz);
PreviewRows audioPreviewRows(const AudioSettings& settings);

// The panel's sections, made once, showing `settings` (the page's own) at each change `follow`
// tells; the preview, last, is handed out in `preview` too.
QList<QWidget*> audioConvertSettingsPanel(const AudioSettings& settings, const AudioSettingsCallbacks& callbacks, const Follow& follow,
                                          OutputPreviewBox*& preview);

}  // namespace tolvane
