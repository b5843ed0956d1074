#include "features/convert/presentation/video_to_gif/gif_convert_settings_panel.h"

#include "features/convert/presentation/components/choice_chips.h"
#include "features/convert/presentation/components/setting_items.h"

#include "core/i18n/tr.h"

#include <cmath>

namespace tolvane {

namespace {

QString loopTimes(int times)
{
    return tr(QStringLiteral("convert.gif.loop_times"), QStringLiteral("{count}次"), {{QStringLiteral("count"), times}});
}

}  // namespace

PreviewRows gifPreviewRows(double durationSeconds, const VideoGifSettings& s)
{
    const auto whole = [](double value) { return QString::number(qint64(std::trunc(value))); };
    const auto text = [](const char* key, const char* chinese, TrArgs args = {}) {
        return tr(QStringLiteral("convert.gif.preview.") + QLatin1String(key), QString::fromUtf8(chinese), args);
    };
    return {{text("duration", "时长"), text("duration_value", "{seconds} 秒", {{QStringLiteral("seconds"), whole(durationSeconds)}})},
            {text("size", "尺寸"), QString::number(s.width) + QStringLiteral(" × ") + whole(s.width * 9.0 / 16) +
                                       QStringLiteral(" px")},
            {text("fps", "帧率"), QString::number(s.fps) + QStringLiteral(" FPS")},
            {text("frames", "帧数"), text("frames_value", "约 {frames} 帧", {{QStringLiteral("frames"), whole(durationSeconds * s.fps)}})},
            {text("colors", "颜色"), text("colors_value", "{colors} 色", {{QStringLiteral("colors"), s.colors}})},
            {text("estimated_size", "预估大小"),
             text("estimated_size_value", "约 {size} MB",
                  {{QStringLiteral("size"), QString::number(s.width * durationSeconds * s.fps * 0.01, 'f', 1)}})}};
}

VideoGifSettingsView gifConvertSettingsPanel(const VideoGifSettings& settings, double durationSeconds,
                                        const VideoGifSettingsCallbacks& callbacks)
{
    VideoGifSettingsView view;
    view.width = wholeNumberSlider(settings.width, 240, 800, 14, QStringLiteral("px"), QStringLiteral("convert_gif_width"),
                                   numberPresets({320, 480, 640}), callbacks.onWidthChanged);
    view.sections.append(new SettingItem(tr(QStringLiteral("convert.gif.width"), QStringLiteral("输出宽度")),
                                         tr(QStringLiteral("convert.gif.width_hint"), QStringLiteral("高度将按比例自动计算")), view.width));
    view.fps = choiceChips(numberChoiceChips({10, 12, 15, 20, 24, 30}), settings.fps, reportingWholeNumber(callbacks.onFpsChanged),
                           QStringLiteral("convert_gif_fps_"));
    view.sections.append(new SettingItem(tr(QStringLiteral("convert.gif.fps"), QStringLiteral("帧率 (FPS)")),
                                         tr(QStringLiteral("convert.gif.fps_hint"), QStringLiteral("帧率越高越流畅，文件越大")), view.fps));
    view.colors = choiceChips(numberChoiceChips({64, 128, 256}), settings.colors, reportingWholeNumber(callbacks.onColorsChanged),
                              QStringLiteral("convert_gif_colors_"));
    view.sections.append(new SettingItem(tr(QStringLiteral("convert.gif.colors"), QStringLiteral("颜色数")),
                                         tr(QStringLiteral("convert.gif.colors_hint"), QStringLiteral("颜色越少文件越小")), view.colors));
    view.loops = choiceChips({{tr(QStringLiteral("convert.gif.loop_forever"), QStringLiteral("无限")), 0},
                              {loopTimes(1), 1},
                              {loopTimes(3), 3},
                              {loopTimes(5), 5}},
                             settings.loopCount, reportingWholeNumber(callbacks.onLoopCountChanged), QStringLiteral("convert_gif_loop_"));
    view.sections.append(new SettingItem(tr(QStringLiteral("convert.gif.loop_count"), QStringLiteral("循环次数")), std::nullopt, view.loops));
    view.optimize = new SwitchSettingItem(tr(QStringLiteral("convert.gif.optimize"), QStringLiteral("优化大小")),
                                          tr(QStringLiteral("convert.gif.optimize_hint"), QStringLiteral("使用调色板优化减少文件大小")),
                                          settings.optimizePalette, callbacks.onOptimizePaletteChanged, QStringLiteral("compress"));
    view.optimize->setObjectName(QStringLiteral("convert_gif_optimize"));
    view.sections.append(view.optimize);
    view.preview = new OutputPreviewBox(gifPreviewRows(durationSeconds, settings));
    view.sections.append(view.preview);
    return view;
}

void syncGifSettings(const VideoGifSettingsView& view, const VideoGifSettings& settings, double durationSeconds)
{
    view.width->setValue(settings.width);
    selectChoiceChip(view.fps, settings.fps);
    selectChoiceChip(view.colors, settings.colors);
    selectChoiceChip(view.loops, settings.loopCount);
    view.optimize->setValue(settings.optimizePalette);
    view.preview->setRows(gifPreviewRows(durationSeconds, settings));
}

}  // namespace tolvane
