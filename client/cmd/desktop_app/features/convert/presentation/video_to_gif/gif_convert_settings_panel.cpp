/*
 * Builds the controls of the GIF settings and the text rows of their output preview. Each control
 * is made once from the caller's settings and then tied to `follow`, which makes it read those
 * settings again through a small lambda. Edits leave only through the callbacks, so the panel
 * itself never writes a setting. The lambdas hold references to the caller's settings, duration
 * and video size, so those must outlive the returned widgets. The preview's first rows and its
 * later ones come from the same function.
 */
#include "features/convert/presentation/video_to_gif/gif_convert_settings_panel.h"

#include "features/convert/presentation/components/choice_chips.h"
#include "features/convert/presentation/components/setting_items.h"

#include "features/convert/domain/gif_output_estimate.h"

#include "core/i18n/tr.h"
#include "core/labels/format_utils.h"

#include <cmath>

namespace tolvane {

namespace {

// The label of a finite loop choice: 3 reads "3次" in the Chinese fallback text.
QString loopTimes(int times)
{
    return tr(QStringLiteral("convert.gif.loop_times"), QStringLiteral("{count}次"), {{QStringLiteral("count"), times}});
}

}  // namespace

// Works from its arguments alone, so the rows can be recomputed at any moment, with or without a
// known video size.
PreviewRows gifPreviewRows(double durationSeconds, const VideoGifSettings& s, std::optional<QSize> video)
{
    // Cuts the decimals off instead of rounding, so 5.9 reads "5". The cast to an integer also
    // keeps a decimal point out of the text.
    const auto whole = [](double value) { return QString::number(qint64(std::trunc(value))); };
    // Puts the shared prefix before the key. The fallback goes through fromUtf8 because it holds
    // Chinese characters, which a Latin-1 conversion would garble.
    const auto text = [](const char* key, const char* chinese, TrArgs args = {}) {
        return tr(QStringLiteral("convert.gif.preview.") + QLatin1String(key), QString::fromUtf8(chinese), args);
    };
    // Empty while the video's size is unknown, since the height can only be derived from the
    // video's proportions: 480 wide from 1280 × 720 gives 480 × 720 / 1280 = 270. The size row and
    // the estimate both branch on it.
    const std::optional<QSize> picture = gifPictureSize(s.width, video);
    const QString unknown = tr(QStringLiteral("common.unknown"), QStringLiteral("未知"));
    const QString size = picture ? QString::number(picture->width()) + QStringLiteral(" × ") + QString::number(picture->height()) +
                                       QStringLiteral(" px")
                                 : text("width_only", "宽 {width} px", {{QStringLiteral("width"), s.width}});
    // The bytes depend on the picture's area as well as on frames and colours, so without a
    // picture there is nothing to estimate from and the row reads as unknown.
    const QString estimate =
        picture ? text("estimated_size_about", "约 {size}",
                       {{QStringLiteral("size"),
                         formatFileSize(estimatedGifBytes(*picture, gifFrameCount(durationSeconds, s.fps), s.colors))}})
                : unknown;
    // The frames row multiplies the uncut duration and truncates afterwards: 2.5 seconds at 15 FPS
    // shows 2 seconds but 37 frames (37.5 cut), not 30.
    return {{text("duration", "时长"), text("duration_value", "{seconds} 秒", {{QStringLiteral("seconds"), whole(durationSeconds)}})},
            {text("size", "尺寸"), size},
            {text("fps", "帧率"), QString::number(s.fps) + QStringLiteral(" FPS")},
            {text("frames", "帧数"), text("frames_value", "约 {frames} 帧", {{QStringLiteral("frames"), whole(durationSeconds * s.fps)}})},
            {text("colors", "颜色"), text("colors_value", "{colors} 色", {{QStringLiteral("colors"), s.colors}})},
            {text("estimated_size", "预估大小"), estimate}};
}

QList<QWidget*> gifConvertSettingsPanel(const VideoGifSettings& settings, const double& durationSeconds,
                                        const std::optional<QSize>& videoSize, const VideoGifSettingsCallbacks& callbacks,
                                        const Follow& follow, OutputPreviewBox*& preview)
{
    QList<QWidget*> sections;
    SliderSettingTile* width = wholeNumberSlider(settings.width, 240, 800, 14, QStringLiteral("px"), QStringLiteral("convert_gif_width"),
                                                 numberPresets({320, 480, 640}), callbacks.onWidthChanged);
    // Moves the slider when the width changes by another way than a drag of this slider. The
    // setting is a whole number, while the reader hands it over as a double.
    bindValue(width, follow, [&settings] { return double(settings.width); }, &SliderSettingTile::setValue);
    sections.append(new SettingItem(tr(QStringLiteral("convert.gif.width"), QStringLiteral("输出宽度")),
                                    tr(QStringLiteral("convert.gif.width_hint"), QStringLiteral("高度将按比例自动计算")), width));
    // The chips keep no choice of their own: the lambda reads the frame rate in force, and a press
    // is passed on as a whole number to the callback.
    sections.append(new SettingItem(tr(QStringLiteral("convert.gif.fps"), QStringLiteral("帧率 (FPS)")),
                                    tr(QStringLiteral("convert.gif.fps_hint"), QStringLiteral("帧率越高越流畅，文件越大")),
                                    choiceChips(numberChoiceChips({10, 12, 15, 20, 24, 30}), [&settings] { return QVariant(settings.fps); },
                                                follow, reportingWholeNumber(callbacks.onFpsChanged), QStringLiteral("convert_gif_fps_"))));
    sections.append(new SettingItem(tr(QStringLiteral("convert.gif.colors"), QStringLiteral("颜色数")),
                                    tr(QStringLiteral("convert.gif.colors_hint"), QStringLiteral("颜色越少文件越小")),
                                    choiceChips(numberChoiceChips({64, 128, 256}), [&settings] { return QVariant(settings.colors); },
                                                follow, reportingWholeNumber(callbacks.onColorsChanged), QStringLiteral("convert_gif_colors_"))));
    // The value 0 means endless looping, which is also the default of the settings; the other
    // chips carry the count itself. Changing the 0 here would need the same change in whatever
    // receives loopCount.
    QWidget* loops = choiceChips({{tr(QStringLiteral("convert.gif.loop_forever"), QStringLiteral("无限")), 0},
                                  {loopTimes(1), 1},
                                  {loopTimes(3), 3},
                                  {loopTimes(5), 5}},
                                 [&settings] { return QVariant(settings.loopCount); }, follow,
                                 reportingWholeNumber(callbacks.onLoopCountChanged), QStringLiteral("convert_gif_loop_"));
    sections.append(new SettingItem(tr(QStringLiteral("convert.gif.loop_count"), QStringLiteral("循环次数")), std::nullopt, loops));
    auto* optimize = new SwitchSettingItem(tr(QStringLiteral("convert.gif.optimize"), QStringLiteral("优化大小")),
                                           tr(QStringLiteral("convert.gif.optimize_hint"), QStringLiteral("使用调色板优化减少文件大小")),
                                           settings.optimizePalette, callbacks.onOptimizePaletteChanged, QStringLiteral("compress"));
    optimize->setObjectName(QStringLiteral("convert_gif_optimize"));
    bindValue(optimize, follow, [&settings] { return settings.optimizePalette; }, &SwitchSettingTile::setValue);
    sections.append(optimize);
    // `preview` points at the same box that is appended last below, not at a second widget, so it
    // is valid only as long as that section exists.
    preview = new OutputPreviewBox(gifPreviewRows(durationSeconds, settings, videoSize));
    // All three inputs are read anew at each update, so another video's size or a changed duration
    // reaches the rows without rebuilding the panel.
    bindValue(preview, follow, [&settings, &durationSeconds, &videoSize] { return gifPreviewRows(durationSeconds, settings, videoSize); },
              &OutputPreviewBox::setRows);
    sections.append(preview);
    return sections;
}

}  // namespace tolvane
