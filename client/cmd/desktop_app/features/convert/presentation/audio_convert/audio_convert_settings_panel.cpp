#include "features/convert/presentation/audio_convert/audio_convert_settings_panel.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/components/choice_chips.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <utility>

namespace tolvane {

bool isLosslessAudioFormat(const QString& format)
{
    return format == QLatin1String("FLAC") || format == QLatin1String("WAV");
}

QString sampleRateChipLabel(int hertz)
{
    return hertz < 1000 ? QString::number(hertz) + QStringLiteral(" Hz") : QString::number(hertz / 1000) + QStringLiteral(" kHz");
}

PreviewRows audioPreviewRows(const AudioSettings& settings)
{
    PreviewRows rows{{t("format_label", "格式"), settings.targetFormat}};
    if (!isLosslessAudioFormat(settings.targetFormat)) {
        rows.append({t("convert.audio.bitrate", "比特率"), QString::number(settings.bitrate) + QStringLiteral(" kbps")});
    }
    rows.append({t("convert.audio.sample_rate", "采样率"), QString::number(settings.sampleRate / 1000) + QStringLiteral(" kHz")});
    rows.append({t("convert.audio.channels", "声道"), settings.channels == 1 ? t("convert.audio.mono", "单声道") : t("convert.audio.stereo", "立体声")});
    if (settings.normalizeVolume) {
        rows.append({t("convert.audio.normalized", "归一化"), t("convert.audio.yes", "是")});
    }
    return rows;
}

namespace {

QPushButton* channelOption(int value, const QString& label, const std::function<void(int)>& onChanged)
{
    auto* tile = appButton(ButtonVariant::filterChip, label, QStringLiteral("convert_audio_channels_") + QString::number(value));
    tile->setCheckable(true);
    setButtonGlyph(tile, value == 1 ? QStringLiteral("hearing") : QStringLiteral("headphones"));
    QObject::connect(tile, &QPushButton::clicked, tile, [tile, value, onChanged](bool) {
        tile->setChecked(!tile->isChecked());
        if (onChanged) {
            onChanged(value);
        }
    });
    return tile;
}

}  // namespace

AudioSettingsView audioConvertSettingsPanel(const AudioSettings& settings, const AudioSettingsCallbacks& callbacks)
{
    AudioSettingsView view;
    view.format = new FormatSelector(t("convert_tools.target_format", "目标格式"),
                                     {QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("FLAC"),
                                      QStringLiteral("OGG"), QStringLiteral("OPUS")},
                                     settings.targetFormat, callbacks.onFormatChanged);
    view.sections.append(view.format);
    view.bitrate = wholeNumberSlider(settings.bitrate, 64, 320, 8, QStringLiteral(" kbps"), QStringLiteral("convert_audio_bitrate"),
                                     numberPresets({64, 128, 192, 256, 320}), callbacks.onBitrateChanged);
    view.bitrateItem = new SettingItem(t("convert.audio.bitrate", "比特率"), t("convert.audio.bitrate_hint", "越高音质越好，文件越大"),
                                       view.bitrate);
    view.sections.append(view.bitrateItem);
    QList<ChoiceChip> rates;
    for (int rate : {22050, 44100, 48000, 96000}) {
        rates.append({sampleRateChipLabel(rate), rate});
    }
    view.rates = choiceChips(rates, settings.sampleRate, reportingWholeNumber(callbacks.onSampleRateChanged),
                             QStringLiteral("convert_audio_rate_"));
    view.sections.append(new SettingItem(t("convert.audio.sample_rate", "采样率"), std::nullopt, view.rates));
    auto* channels = new QWidget;
    auto* channelRow = rowLayout(channels, {0, 0, 0, 0}, 8);
    for (const auto& [value, label] : {std::pair{1, t("convert.audio.mono", "单声道")}, std::pair{2, t("convert.audio.stereo", "立体声")}}) {
        QPushButton* tile = channelOption(value, label, callbacks.onChannelsChanged);
        channelRow->addWidget(tile, 1);
        view.channels.append({value, tile});
    }
    view.sections.append(new SettingItem(t("convert.audio.channels", "声道"), std::nullopt, channels));
    view.normalize = new SwitchSettingItem(t("convert.audio.normalize", "音量归一化"), t("convert.audio.normalize_hint", "将音量调整到标准水平"),
                                           settings.normalizeVolume, callbacks.onNormalizeChanged, QStringLiteral("volume_up"));
    view.normalize->setObjectName(QStringLiteral("convert_audio_normalize"));
    view.sections.append(view.normalize);
    view.preview = new OutputPreviewBox(audioPreviewRows(settings));
    view.sections.append(view.preview);
    syncAudioSettings(view, settings);
    return view;
}

void syncAudioSettings(const AudioSettingsView& view, const AudioSettings& settings)
{
    view.format->setSelectedFormat(settings.targetFormat);
    view.bitrateItem->setVisible(!isLosslessAudioFormat(settings.targetFormat));
    view.bitrate->setValue(settings.bitrate);
    selectChoiceChip(view.rates, settings.sampleRate);
    for (const auto& [value, tile] : view.channels) {
        tile->setChecked(value == settings.channels);
    }
    view.normalize->setValue(settings.normalizeVolume);
    view.preview->setRows(audioPreviewRows(settings));
}

}  // namespace tolvane
