#pragma once

// The settings of the audio convert page: target format, bit rate (lossy formats only), sample
// rate, channels, loudness normalisation and the output preview, made once and shown again on
// each change. Texts are fixed.

#include "features/convert/presentation/components/output_preview_box.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;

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

class FormatSelector;
class SliderSettingTile;
class SwitchSettingTile;

// The panel's parts, made once; syncAudioSettings shows the settings on them.
struct AudioSettingsView {
    QList<QWidget*> sections;
    FormatSelector* format = nullptr;
    QWidget* bitrateItem = nullptr;  // shown for a lossy format
    SliderSettingTile* bitrate = nullptr;
    QWidget* rates = nullptr;
    QList<QPair<int, QPushButton*>> channels;
    SwitchSettingTile* normalize = nullptr;
    OutputPreviewBox* preview = nullptr;
};

AudioSettingsView audioConvertSettingsPanel(const AudioSettings& settings, const AudioSettingsCallbacks& callbacks);
void syncAudioSettings(const AudioSettingsView& view, const AudioSettings& settings);

}  // namespace tolvane
