/*
 * Lets the user set brightness, contrast and saturation and sends them with the video to one
 * transcode call. The three numbers held by the page are the single source: sliders write them
 * through pointers, presets through setValues, and bindings on updates() carry them back to the
 * sliders and their value lines. adjustCall copies them when a run is made, so later changes
 * affect only the next run.
 */
#include "features/video/presentation/pages/video_color_adjust/video_color_adjust_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "features/video/data/video_grpc_service_ops.h"
#include "features/video/domain/video_output_names.h"

#include "core/labels/format_utils.h"
#include "core/widgets/binding/bound_part.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/themed_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <cmath>

namespace tolvane {

using namespace video_text;

namespace {

// The sliders move in thousandths; the values travel unrounded otherwise.
constexpr double kSteps = 1000;

}  // namespace

// accent_ is set before the body because the declaration uses it here, and buildSettings uses it
// again for the output row. It is a function of the theme, not a fixed colour.
VideoColorAdjustPage::VideoColorAdjustPage(VideoToolContext context, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service),
      accent_([](const ThemeData& theme) { return statusVisualOf(theme).warning; })
{
    const VideoToolTexts texts{t("video_tools.color_adjust.title", "颜色调整"),
                               t("video_tools.color_adjust.description", "调整视频的亮度、对比度和饱和度"), QStringLiteral("tune"),
                               t("video_tools.color_adjust.start", "开始调整"), QStringLiteral("tune"),
                               t("video_tools.common.select_video_file", "选择视频文件")};
    VideoRunWords words;
    words.completeTitle = {"video_tools.feedback.color_adjust_complete_title", "颜色调整完成"};
    words.failed = {"video_tools.feedback.color_adjust_failed", "颜色调整失败: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_color_adjust"), texts, accent_, words, context.onBack);
    tool.body = videoBlocks({.texts = texts, .showsInfo = false, .settings = [this] { return buildSettings(); }});
    // The folder is passed on, so "clip.mp4" becomes "clip_adjusted.mp4" in the folder given.
    tool.wantedOutput = [](const QString& input, const QString& folder) {
        return suffixedOutputPath(input, QStringLiteral("_adjusted"), folder);
    };
    tool.call = [this](const QString&) { return adjustCall(); };
    declare(std::move(tool));
}

// Sets all three before a single refresh(), so no binding sees a half-applied preset. Nothing is
// clamped here: callers keep to the slider ranges set in buildSettings.
void VideoColorAdjustPage::setValues(double brightness, double contrast, double saturation)
{
    brightness_ = brightness;
    contrast_ = contrast;
    saturation_ = saturation;
    refresh();
}

// There is a call for any values, the neutral ones included, so this does not return none. The
// numbers are copied but the service is held by reference, and so must outlive the run.
std::optional<OneFileCall> VideoColorAdjustPage::adjustCall() const
{
    return [&service = service_, brightness = brightness_, contrast = contrast_,
            saturation = saturation_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        auto call = VideoGrpcServiceOps(service).transcodeColorAdjust(input, run.output(), brightness, contrast, saturation);
        co_return videoReplyOf(co_await std::move(call));
    };
}

// The target must outlive the widgets, since the bindings and the drag handler keep the bare
// pointer; the callers pass members of the page.
QWidget* VideoColorAdjustPage::buildSlider(const QString& label, double* target, double minimum, double maximum, const QString& key)
{
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 4);
    auto* line = new QHBoxLayout;
    line->addWidget(themedElidedLabel(label, 2, styleLook(&TextTheme::titleSmall, onSurface())), 1);
    QLabel* value = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurface()));
    bindText(value, updates(), [target] { return formatFixed(*target, 2); });
    line->addWidget(value);
    column->addLayout(line);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(key);
    // Brightness from -1 to 1 becomes -1000 to 1000. Rounding instead of truncating keeps a
    // product that falls just under a whole number from losing a step.
    slider->setRange(int(std::lround(minimum * kSteps)), int(std::lround(maximum * kSteps)));
    // Set whenever it stands elsewhere (a drag leaves the page's last value behind), without
    // telling: the value it would report is the one the page holds.
    bindValue(slider, updates(), [target] { return int(std::lround(*target * kSteps)); }, [](QSlider* shown, int steps) {
        // Without the blocker, valueChanged would run the drag handler below and write the rounded
        // position back: a stored 0.12345 stands at step 123 and would turn into 0.123.
        const QSignalBlocker blocker(shown);
        shown->setValue(steps);
    }, &QSlider::value);
    // Speaks the text of the value line, so what is heard matches what is seen. The guarded
    // pointer gives an empty text once the label is gone.
    speakSlider(slider, label, {.min = minimum, .max = maximum, .text = [shown = QPointer<QLabel>(value)] {
                                    return shown ? shown->text() : QString();
                                }});
    // A drag sets the value and its line at once, the page's other parts on its next change.
    connect(slider, &QSlider::valueChanged, this, [target, value](int steps) {
        *target = steps / kSteps;
        // Written directly because a drag does not call refresh(). Step 1500 is stored as 1.5,
        // kSteps being a double, and reads "1.50".
        value->setText(formatFixed(*target, 2));
    });
    column->addWidget(slider);
    return box;
}

QWidget* VideoColorAdjustPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel, 12);
    column->addWidget(videoOutputRowOf(*this, accent_));
    auto* section = new VideoSettingsSection(t("video_tools.color_adjust.title", "颜色调整"), QStringLiteral("tune"));
    // The neutral setting is 0 for brightness but 1 for contrast and saturation, as in the
    // members' defaults and the reset preset, so the three ranges are not centred alike.
    section->add(buildSlider(t("video_tools.color_adjust.brightness", "亮度"), &brightness_, -1, 1, QStringLiteral("video_color_brightness")));
    section->add(buildSlider(t("video_tools.color_adjust.contrast", "对比度"), &contrast_, -2, 2, QStringLiteral("video_color_contrast")));
    section->add(buildSlider(t("video_tools.color_adjust.saturation", "饱和度"), &saturation_, 0, 3, QStringLiteral("video_color_saturation")));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    // Reset sets all three values; each other preset changes one and passes on the two held at the
    // moment of the click, so they add up. From neutral, brighten and then vivid gives 0.3, 1,
    // 1.8. Vivid and grayscale both set the saturation, so the later one wins.
    const struct {
        const char* key;
        const char* label;
        const char* id;
        std::function<void(VideoColorAdjustPage*)> apply;
    } presets[] = {
        {"video_tools.color_adjust.preset_reset", "重置", "reset", [](auto* p) { p->setValues(0, 1, 1); }},
        {"video_tools.color_adjust.preset_brighten", "提亮", "brighten",
         [](auto* p) { p->setValues(0.3, p->contrast(), p->saturation()); }},
        {"video_tools.color_adjust.preset_high_contrast", "高对比", "high_contrast",
         [](auto* p) { p->setValues(p->brightness(), 1.5, p->saturation()); }},
        {"video_tools.color_adjust.preset_vivid", "鲜艳", "vivid",
         [](auto* p) { p->setValues(p->brightness(), p->contrast(), 1.8); }},
        {"video_tools.color_adjust.preset_grayscale", "黑白", "grayscale",
         [](auto* p) { p->setValues(p->brightness(), p->contrast(), 0); }},
    };
    for (const auto& preset : presets) {
        auto* chip = appButton(ButtonVariant::outlined, t(preset.key, preset.label),
                               QStringLiteral("video_color_preset_") + QString::fromLatin1(preset.id));
        // Copied out of the array, which is gone when this method returns, long before a click can
        // come.
        auto apply = preset.apply;
        connect(chip, &QPushButton::clicked, this, [this, apply] { apply(this); });
        flow->addWidget(chip);
    }
    section->add(chips);
    column->addWidget(section);
    return panel;
}

}  // namespace tolvane
