/*
 * Turns an AudioSettings into the widgets that edit it and the rows that sum it up. Data runs one
 * way round: a control reports a new value through its callback, the owner of the settings stores
 * it, and the binding made with `follow` reads the settings again and updates the widget. The
 * widgets never write the settings themselves, so a callback that stores nothing leaves the
 * settings as they were. isLosslessAudioFormat() is the shared test that hides the bit rate slider
 * and drops its row from the preview.
 */
#include "features/convert/presentation/audio_convert/audio_convert_settings_panel.h"

#include "core/i18n/tr_literal.h"
#include "features/convert/presentation/components/choice_chips.h"
#include "features/convert/presentation/components/format_selector.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/text/glyph_icon.h"

#include <QPushButton>

#include <utility>

namespace tolvane {

// The page relies on the same test to leave the bit rate out of its request, so a new lossless
// format has to be added here for all three places to agree. Lower-case "flac" counts as lossy.
bool isLosslessAudioFormat(const QString& format)
{
    return format == QLatin1String("FLAC") || format == QLatin1String("WAV");
}

// The division is a whole-number one, so the fraction is cut and not rounded: 44100 reads "44 kHz"
// and 999 still reads "999 Hz".
QString sampleRateChipLabel(int hertz)
{
    return hertz < 1000 ? QString::number(hertz) + QStringLiteral(" Hz") : QString::number(hertz / 1000) + QStringLiteral(" kHz");
}

// The number of rows varies: MP3 without normalisation gives four, WAV gives three, and
// normalisation adds one to either. A channel count other than 1 reads as stereo.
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
        // Qt flips a checkable button before it emits clicked, so this flips it back and leaves
        // the checked state to the binding on the settings. A click on the tile already chosen
        // would otherwise switch it off with no other tile on.
        tile->setChecked(!tile->isChecked());
        if (onChanged) {
            onChanged(value);
        }
    });
    return tile;
}

}  // namespace

// The bindings capture `settings` by reference and read it long after this returns, so it has to
// outlive the widgets; a temporary would leave them dangling.
QList<QWidget*> audioConvertSettingsPanel(const AudioSettings& settings, const AudioSettingsCallbacks& callbacks, const Follow& follow,
                                          OutputPreviewBox*& preview)
{
    QList<QWidget*> sections;
    auto* format = new FormatSelector(t("convert_tools.target_format", "目标格式"),
                                      {QStringLiteral("MP3"), QStringLiteral("WAV"), QStringLiteral("FLAC"),
                                       QStringLiteral("OGG"), QStringLiteral("OPUS")},
                                      settings.targetFormat, callbacks.onFormatChanged);
    bindValue(format, follow, [&settings] { return settings.targetFormat; }, &FormatSelector::setSelectedFormat);
    sections.append(format);
    SliderSettingTile* bitrate = wholeNumberSlider(settings.bitrate, 64, 320, 8, QStringLiteral(" kbps"), QStringLiteral("convert_audio_bitrate"),
                                                   numberPresets({64, 128, 192, 256, 320}), callbacks.onBitrateChanged);
    bindValue(bitrate, follow, [&settings] { return double(settings.bitrate); }, &SliderSettingTile::setValue);
    // Shown for a lossy format.
    auto* bitrateItem = new SettingItem(t("convert.audio.bitrate", "比特率"), t("convert.audio.bitrate_hint", "越高音质越好，文件越大"), bitrate);
    // Hiding the item leaves settings.bitrate alone, so going from MP3 to WAV and back shows the
    // earlier rate again.
    bindShown(bitrateItem, follow, [&settings] { return !isLosslessAudioFormat(settings.targetFormat); });
    sections.append(bitrateItem);
    QList<ChoiceChip> rates;
    for (int rate : {22050, 44100, 48000, 96000}) {
        rates.append({sampleRateChipLabel(rate), rate});
    }
    sections.append(new SettingItem(t("convert.audio.sample_rate", "采样率"), std::nullopt,
                                    choiceChips(rates, [&settings] { return QVariant(settings.sampleRate); }, follow,
                                                reportingWholeNumber(callbacks.onSampleRateChanged), QStringLiteral("convert_audio_rate_"))));
    auto* channels = new QWidget;
    auto* channelRow = rowLayout(channels, {0, 0, 0, 0}, 8);
    for (const auto& [value, label] : {std::pair{1, t("convert.audio.mono", "单声道")}, std::pair{2, t("convert.audio.stereo", "立体声")}}) {
        QPushButton* tile = channelOption(value, label, callbacks.onChannelsChanged);
        // The value is copied into the lambda because the pair it comes from is gone once the loop
        // ends.
        bindChecked(tile, follow, [&settings, value = value] { return settings.channels == value; });
        channelRow->addWidget(tile, 1);
    }
    sections.append(new SettingItem(t("convert.audio.channels", "声道"), std::nullopt, channels));
    auto* normalize = new SwitchSettingItem(t("convert.audio.normalize", "音量归一化"), t("convert.audio.normalize_hint", "将音量调整到标准水平"),
                                            settings.normalizeVolume, callbacks.onNormalizeChanged, QStringLiteral("volume_up"));
    normalize->setObjectName(QStringLiteral("convert_audio_normalize"));
    bindValue(normalize, follow, [&settings] { return settings.normalizeVolume; }, &SwitchSettingTile::setValue);
    sections.append(normalize);
    preview = new OutputPreviewBox(audioPreviewRows(settings));
    // This binding covers the changes that `follow` tells; the page also sets the rows directly
    // while the bit rate slider is dragged.
    bindValue(preview, follow, [&settings] { return audioPreviewRows(settings); }, &OutputPreviewBox::setRows);
    sections.append(preview);
    return sections;
}

}  // namespace tolvane
