/*
 * Builds the GIF maker's settings controls once and afterwards only sets values on them. The panel
 * keeps no settings of its own: a moved control hands a small change to the edit callback, whoever
 * owns the GifSettings applies it, and sync then writes the resulting values back into the
 * controls. The texts that depend on a value, such as the frame rate and the loop text, are worked
 * out in sync alone, so they show a change once sync has been called with it.
 */
#include "features/image_tools/presentation/pages/image_gif/gif_settings_panel.h"

#include "features/image_tools/presentation/widgets/output_folder_row.h"
#include "features/image_tools/presentation/pages/composition_common/panel_sections.h"
#include "features/image_tools/presentation/widgets/controlled_setting_text_field.h"
#include "features/image_tools/presentation/widgets/settings_section.h"
#include "features/image_tools/presentation/widgets/slider_setting_tile.h"
#include "core/widgets/input/switch_setting_tile.h"

#include "core/i18n/tr_literal.h"
#include "core/widgets/text/themed_text.h"

#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

namespace {

// Makes one whole-number slider row. A null unit leaves the tile's unit at its default, as the
// loop count does. The automation text becomes the tile's key, and onChanged is moved into the
// tile's own callback, so it lives as long as that callback does.
SliderSettingTile* slider(const char* key, const char* label, double value, double min, double max, const char* unit,
                          std::function<void(int)> onChanged, const char* automation)
{
    SliderSettingTile::Params params{.label = t(key, label), .value = value, .min = min, .max = max};
    if (unit) {
        params.unit = QString::fromLatin1(unit);
    }
    // The tile reports a double while the settings hold ints. The fraction is cut rather than
    // rounded, so 33.9 is stored as 33.
    params.onChanged = [onChanged = std::move(onChanged)](double v) { onChanged(int(std::trunc(v))); };
    params.key = QString::fromLatin1(automation);
    return new SliderSettingTile(params);
}

}  // namespace

QString gifFrameRateText(int delayMs)
{
    // A delay of zero or less gives a rate of 0 instead of a division by zero. Otherwise the rate
    // is rounded to one decimal: 30 ms gives 33.33, which becomes 333 tenths and reads "33.3 fps".
    const double rate = delayMs > 0 ? 1000.0 / delayMs : 0;
    return QString::number(std::round(rate * 10) / 10, 'f', 1) + QStringLiteral(" fps");
}

// The base class is given one empty column, and the body of the constructor makes the controls and
// fills that column with four sections. The slider ranges set here are the limits a user can reach
// by dragging, for example 20 to 1000 ms for the delay.
GifSettingsPanel::GifSettingsPanel(const GifSettings& settings, const QString& fileName, GifPanelCallbacks callbacks,
                                   QWidget* parent)
    : ToolSettingsPanel(t("image_tools.gif.settings_title", "GIF 设置"), {newPanelColumn()}, nullptr, parent)
{
    setObjectName(QStringLiteral("gif_settings_panel"));
    // Copied out of the parameter because the control callbacks below each keep their own copy,
    // and they are called long after callbacks has gone out of scope. The inner change captures
    // the new value by reference, so edit has to run it before returning.
    const auto edit = callbacks.edit;
    const TextLookFn muted = sizeLook(12, 400, onSurfaceVariant());
    delay_ = slider("image_tools.gif.global_frame_delay", "全局帧延迟", settings.frameDelayMs, 20, 1000, "ms",
                    [edit](int v) { edit([&](GifSettings& s) { s.frameDelayMs = v; }); }, "gif_frame_delay");
    rate_ = themedLabel({}, muted, QStringLiteral("gif_frame_rate"));
    loop_ = new SwitchSettingTile(t("image_tools.gif.loop", "循环播放"), t("image_tools.gif.loop_hint", "动画结束后是否重新开始"),
                                  settings.loopEnabled, [edit](bool on) { edit([&](GifSettings& s) { s.loopEnabled = on; }); });
    loopCount_ = slider("image_tools.gif.loop_count", "循环次数", settings.loopCount, 0, 10, nullptr,
                        [edit](int v) { edit([&](GifSettings& s) { s.loopCount = v; }); }, "gif_loop_count");
    loopText_ = themedLabel({}, muted, QStringLiteral("gif_loop_text"));
    resize_ = new SwitchSettingTile(t("image_tools.gif.resize", "调整尺寸"), t("image_tools.gif.resize_hint", "缩放所有帧到指定尺寸"),
                                    settings.resizeEnabled, [edit](bool on) { edit([&](GifSettings& s) { s.resizeEnabled = on; }); });
    width_ = slider("image_tools.gif.width", "宽度", settings.targetWidth, 100, 1920, "px",
                    [edit](int v) { edit([&](GifSettings& s) { s.targetWidth = v; }); }, "gif_width");
    height_ = slider("image_tools.gif.height", "高度", settings.targetHeight, 100, 1080, "px",
                     [edit](int v) { edit([&](GifSettings& s) { s.targetHeight = v; }); }, "gif_height");
    folder_ = outputFolderRow(callbacks.onSelectOutputDir, QStringLiteral("gif_output_folder"), t("image_tools.common.select_output_dir", "点击选择输出目录"),
                                  FolderCheckMark::whenChosen);
    name_ = new ControlledSettingTextField(fileName, callbacks.onFileNameChanged,
                                           {t("image_tools.gif.filename", "文件名"), t("image_tools.gif.filename_placeholder", "例如：动画"),
                                            t("image_tools.gif.filename_hint", "不需要输入扩展名"), {}},
                                           false, QStringLiteral("gif_file_name"));
    // The column is the one handed to the base class above, found again as the first item of the
    // list body. Another item placed before it would make this fill the wrong widget.
    fillPanelColumn(listBody()->layout()->itemAt(0)->widget(),
                    {new SettingsSection({t("image_tools.gif.frame_settings", "帧设置"), {}, QStringLiteral("timer"), {panelRows({delay_, rate_}, 8)}}),
                     new SettingsSection({t("image_tools.gif.loop_settings", "循环设置"), {}, QStringLiteral("loop"),
                                          {panelRows({loop_, loopCount_, loopText_}, 12)}}),
                     new SettingsSection({t("image_tools.gif.size_settings", "尺寸设置"), {}, QStringLiteral("photo_size_select_large"),
                                          {panelRows({resize_, width_, height_}, 8)}}),
                     new SettingsSection({t("image_tools.common.output_settings", "输出设置"), {}, QStringLiteral("folder_open"),
                                          {panelRows({folder_, name_}, 16)}})});
    // The labels were made with empty texts and the dependent rows have not been hidden yet, so
    // the first sync completes the panel.
    sync(settings, fileName);
}

// Safe to repeat with unchanged values, as nothing is created here. The rate comes from the global
// delay in the settings, not from the frames' own durations.
void GifSettingsPanel::sync(const GifSettings& s, const QString& fileName)
{
    delay_->setValue(s.frameDelayMs);
    rate_->setText(tolvane::tr(QStringLiteral("image_tools.gif.frame_rate"), QStringLiteral("帧率: {rate}"),
                               {{QStringLiteral("rate"), gifFrameRateText(s.frameDelayMs)}}));
    loop_->setValue(s.loopEnabled);
    // Hidden rows keep their values: switching looping off and on again brings back the count
    // chosen before. The same holds for the target width and height below.
    loopCount_->setVisible(s.loopEnabled);
    loopText_->setVisible(s.loopEnabled);
    loopCount_->setValue(s.loopCount);
    // A count of 0 stands for looping without end, so it gets its own words instead of "0 times".
    loopText_->setText(s.loopCount != 0 ? tolvane::tr(QStringLiteral("image_tools.gif.loop_n_times"), QStringLiteral("循环 {count} 次"),
                                                      {{QStringLiteral("count"), QString::number(s.loopCount)}})
                                        : t("image_tools.gif.infinite_loop", "无限循环"));
    resize_->setValue(s.resizeEnabled);
    width_->setVisible(s.resizeEnabled);
    height_->setVisible(s.resizeEnabled);
    width_->setValue(s.targetWidth);
    height_->setValue(s.targetHeight);
    folder_->setPlace(s.outputDir);
    name_->setValue(fileName);
}

}  // namespace tolvane
