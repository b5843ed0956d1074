#include "features/convert/presentation/video_to_gif/gif_convert_settings_panel.h"

#include "features/convert/presentation/components/choice_chips.h"
#include "features/convert/presentation/components/setting_items.h"

#include <cmath>

namespace tolvane {

namespace {

std::function<void(const QVariant&)> asInt(const std::function<void(int)>& callback)
{
    return [callback](const QVariant& value) {
        if (callback) {
            callback(value.toInt());
        }
    };
}

QList<ChoiceChip> numberChips(std::initializer_list<int> values)
{
    QList<ChoiceChip> chips;
    for (int value : values) {
        chips.append({QString::number(value), value});
    }
    return chips;
}

}  // namespace

PreviewRows gifPreviewRows(double durationSeconds, const GifSettings& s)
{
    const auto whole = [](double value) { return QString::number(qint64(std::trunc(value))); };
    return {{QStringLiteral("时长"), whole(durationSeconds) + QStringLiteral(" 秒")},
            {QStringLiteral("尺寸"), QString::number(s.width) + QStringLiteral(" × ") + whole(s.width * 9.0 / 16) +
                                       QStringLiteral(" px")},
            {QStringLiteral("帧率"), QString::number(s.fps) + QStringLiteral(" FPS")},
            {QStringLiteral("帧数"), QStringLiteral("约 ") + whole(durationSeconds * s.fps) + QStringLiteral(" 帧")},
            {QStringLiteral("颜色"), QString::number(s.colors) + QStringLiteral(" 色")},
            {QStringLiteral("预估大小"),
             QStringLiteral("约 ") + QString::number(s.width * durationSeconds * s.fps * 0.01, 'f', 1) + QStringLiteral(" MB")}};
}

GifSettingsView gifConvertSettingsPanel(const GifSettings& settings, double durationSeconds,
                                        const GifSettingsCallbacks& callbacks)
{
    GifSettingsView view;
    SliderSettingTile::Params width;
    // The item above carries the title.
    width.value = settings.width;
    width.min = 240;
    width.max = 800;
    width.divisions = 14;
    width.unit = QStringLiteral("px");
    width.key = QStringLiteral("convert_gif_width");
    for (int preset : {320, 480, 640}) {
        width.presets.append({QString::number(preset), double(preset)});
    }
    width.onChanged = [onChanged = callbacks.onWidthChanged](double value) {
        if (onChanged) {
            onChanged(int(value));
        }
    };
    view.sections.append(new SettingItem(QStringLiteral("输出宽度"), QStringLiteral("高度将按比例自动计算"),
                                         new SliderSettingTile(width)));
    view.sections.append(new SettingItem(QStringLiteral("帧率 (FPS)"), QStringLiteral("帧率越高越流畅，文件越大"),
                                         choiceChips(numberChips({10, 12, 15, 20, 24, 30}), settings.fps,
                                                     asInt(callbacks.onFpsChanged), QStringLiteral("convert_gif_fps_"))));
    view.sections.append(new SettingItem(QStringLiteral("颜色数"), QStringLiteral("颜色越少文件越小"),
                                         choiceChips(numberChips({64, 128, 256}), settings.colors,
                                                     asInt(callbacks.onColorsChanged), QStringLiteral("convert_gif_colors_"))));
    view.sections.append(new SettingItem(QStringLiteral("循环次数"), std::nullopt,
                                         choiceChips({{QStringLiteral("无限"), 0},
                                                      {QStringLiteral("1次"), 1},
                                                      {QStringLiteral("3次"), 3},
                                                      {QStringLiteral("5次"), 5}},
                                                     settings.loopCount, asInt(callbacks.onLoopCountChanged),
                                                     QStringLiteral("convert_gif_loop_"))));
    auto* optimize = new SwitchSettingItem(QStringLiteral("优化大小"), QStringLiteral("使用调色板优化减少文件大小"),
                                           settings.optimizePalette, callbacks.onOptimizePaletteChanged,
                                           QStringLiteral("compress"));
    optimize->setObjectName(QStringLiteral("convert_gif_optimize"));
    view.sections.append(optimize);
    view.preview = new OutputPreviewBox(gifPreviewRows(durationSeconds, settings));
    view.sections.append(view.preview);
    return view;
}

}  // namespace tolvane
