/*
 * Keeps one number, speed_, and derives from it the accent colour, the label, the expected
 * duration, the output name and the transcode call. The constructor declares the tool as a set of
 * callbacks; taking a file fills duration_, and buildSettings creates the controls. The slider and
 * the preset chips both go through setSpeed, which stores the value, recolours what depends on it
 * and then rewrites the controls. The control pointers are null until buildSettings has run, so
 * applyAccent and showSpeed test slider_ before touching them.
 */
#include "features/video/presentation/pages/video_speed/video_speed_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "features/video/data/video_grpc_service_ops.h"
#include "features/video/domain/video_format_utils.h"
#include "features/video/domain/video_output_names.h"

#include "core/theme/color_lerp.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/input/spoken_slider.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/theme/theme_context.h"
#include "core/widgets/theme/theme_watch.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/tool_page/tool_page_frame.h"
#include "core/widgets/tool_page/tool_run_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane {

using namespace video_text;
using video_tools::formatDurationCompact;
using video_tools::speedText;

namespace {

// showSpeed pairs these with the chips by index and compares them with ==. That works because each
// is a multiple of 0.25, exact in binary, and the slider yields the same doubles: 125 / 100.0 is
// exactly 1.25.
constexpr double kPresets[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

// Track 8 high and a thumb of radius 12, both in the speed's colour.
QString sliderSheet(const QColor& color)
{
    // The handle is 24 high on a groove of 8, so the margin of -8 lets it overhang by (24 - 8) / 2
    // = 8 on each side; change one height and the margin must follow.
    return QStringLiteral("QSlider::groove:horizontal { height: 8px; border-radius: 4px; background: %2; }"
                          "QSlider::sub-page:horizontal { border-radius: 4px; background: %1; }"
                          "QSlider::handle:horizontal { width: 24px; height: 24px; margin: -8px 0; border-radius: 12px; background: %1; }")
        .arg(cssColor(color), cssColor(scaledAlpha(color, 0.25)));
}

}  // namespace

// Members are initialised in the order of their declaration, so themeAnchor_ and speed_ already
// hold their values when accent_ is computed from them. Declaring accent_ earlier in the class
// would make it read uninitialised members.
VideoSpeedPage::VideoSpeedPage(VideoToolContext context, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service), themeAnchor_(context.themeAnchor),
      accent_(speedColorOf(statusVisualOf(themeOf(themeAnchor_)), speed_))
{
    const VideoToolTexts texts{t("video_tools.speed.title", "Adjust speed"),
                               t("video_tools.speed.description",
                                 "Change playback speed to create slow motion or fast-forward effects. Supports 0.25x to 4x."),
                               QStringLiteral("speed"), t("video_tools.speed.start", "Start speed change"),
                               QStringLiteral("speed"), t("video_tools.speed.select_video", "Select a video to change speed")};
    VideoRunWords words;
    words.inEnglish();
    words.saved.key = "video_tools.feedback.speed_saved";
    words.completeTitle = {"video_tools.feedback.speed_complete_title", "Speed processing complete"};
    words.failed = {"video_tools.feedback.speed_failed", "Speed processing failed: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_speed"), texts, [this](const ThemeData& theme) { return accentIn(theme); },
                                        words, context.onBack);
    tool.check = facts_.check(service_, durationRefusalInEnglish);
    // The duration is dereferenced without a test, so take() has to yield one for the path. It is
    // stored in duration_, from which both durations shown are computed.
    tool.taken = [this](const QString& path) { duration_ = *facts_.take(path).duration; };
    tool.body = videoBlocks({.facts = &facts_, .texts = texts, .settings = [this] { return buildSettings(); },
                             .update = [this] { showSpeed(); }});
    // Reads speed_ at the time it is asked, so the name follows the speed chosen by then.
    tool.wantedOutput = [this](const QString& input, const QString&) { return video_tools::speedOutputPath(input, speed_); };
    tool.call = [this](const QString&) { return speedCall(); };
    declare(std::move(tool));
    // The accent's colours are the theme's: the parts that keep a colour (the slider's sheet,
    // the arrow's picture) take the new one.
    watchTheme(this, [this] { applyAccent(); });
}

// Computes the colour afresh for the theme passed in, whereas accent_ holds the one last applied;
// comparing the two tells applyAccent whether there is work to do.
QColor VideoSpeedPage::accentIn(const ThemeData& theme) const
{
    return speedColorOf(statusVisualOf(theme), speed_);
}

VideoSpeedPage::Micros VideoSpeedPage::newDurationOf(Micros duration, double speed)
{
    // Cuts the length to whole milliseconds first, then divides and rounds: 10000 ms becomes 13333
    // ms at 0.75 and 6667 ms at 1.5. The speed must not be zero.
    const qint64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
    return std::chrono::milliseconds(std::llround(double(ms) / speed));
}

VideoSpeedPage::Micros VideoSpeedPage::newDuration() const
{
    return newDurationOf(duration_, speed_);
}

QString VideoSpeedPage::speedLabelText() const
{
    if (speed_ < 1) {
        return withArg("video_tools.speed.slow_label", "慢速 {speed}x", "speed", speedText(speed_));
    }
    if (speed_ > 1) {
        return withArg("video_tools.speed.fast_label", "快进 {speed}x", "speed", speedText(speed_));
    }
    return t("video_tools.speed.normal_label", "正常速度");
}

QColor VideoSpeedPage::speedColorOf(const StatusVisualTheme& status, double speed)
{
    if (speed < 1) {
        return status.info;
    }
    return speed > 1 ? status.warning : status.success;
}

// Stores the value as given, without clamping or snapping; the limits come from the slider's range
// and the preset list. The accent goes first, then the texts and control positions.
void VideoSpeedPage::setSpeed(double speed)
{
    speed_ = speed;
    applyAccent();
    showSpeed();
}

void VideoSpeedPage::applyAccent()
{
    const QColor color = accentIn(themeOf(themeAnchor_));
    // Speeds on the same side of 1 share a colour, so going from 1.25 to 2 stops here, while going
    // from 1 to 1.25 repaints. A theme change that leaves the colour alone stops here too.
    if (color == accent_) {
        return;
    }
    // Stored before the early returns below, so that settings built later start with the current
    // colour.
    accent_ = color;
    if (!frame()) {
        return;
    }
    // The button and the frame receive a function, not a colour, so they can work out the accent
    // for whichever theme they are given.
    const ColorFn accent = [this](const ThemeData& theme) { return accentIn(theme); };
    videoProcessButton(*this)->setColor(accent);
    frame()->setAccent(accent);
    if (!slider_) {
        return;
    }
    for (QLabel* label : {speedText_, speedLabel_, newDurationText_}) {
        setLabelColor(label, color);
    }
    slider_->setStyleSheet(sliderSheet(color));
    arrow_->setPixmap(glyphPixmap(QStringLiteral("arrow_forward"), 20, color, arrow_->devicePixelRatioF()));
    // Both boxes read accent_ through their own colour functions while painting, so they need only
    // a repaint, unlike the style sheet and the pixmap above, which have the colour baked in.
    display_->update();
    comparison_->update();
}

void VideoSpeedPage::showSpeed()
{
    if (!slider_) {
        return;
    }
    {
        // Without the blocker, setValue would emit valueChanged and re-enter setSpeed with a
        // snapped value: a speed of 1.33 set from code would put the slider at 133 and come back
        // as 1.35.
        const QSignalBlocker blocker(slider_);
        // Rounds because the product can fall just short of the whole number: 1.15 * 100 gives
        // 114.999..., which a plain cast would turn into 114.
        slider_->setValue(int(std::lround(speed_ * 100)));
    }
    speedText_->setText(speedText(speed_) + u'x');
    speedLabel_->setText(speedLabelText());
    originalDurationText_->setText(formatDurationCompact(duration_));
    newDurationText_->setText(formatDurationCompact(newDuration()));
    // The group returns its buttons in the order they were added, which is the order of kPresets.
    // Every chip is set each time, since a click on a checked chip unchecks it before setSpeed
    // runs and this pass checks it again. setChecked does not emit clicked, so nothing loops back.
    const auto buttons = presets_->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setChecked(kPresets[i] == speed_);
    }
}

std::optional<OneFileCall> VideoSpeedPage::speedCall() const
{
    // Copies the speed, so moving the slider after the call is built does not alter it. The
    // service is held by reference and must outlive the call.
    return [&service = service_, speed = speed_](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        auto call = VideoGrpcServiceOps(service).transcodeSpeed(input, run.output(), speed);
        co_return videoReplyOf(co_await std::move(call));
    };
}

QWidget* VideoSpeedPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel);
    // Reads the page: the labels drawn in it stop following the theme when the page goes, as a
    // panel the page redraws is retired and outlives it for a while.
    const ColorFn accentFn = [this](const ThemeData&) { return accent_; };
    const QString title = t("video_tools.speed.playback_speed", "播放速度");
    auto* section = new VideoSettingsSection(title, QStringLiteral("speed"));
    auto* display = new TintedBox([this](const ThemeData&) { return scaledAlpha(accent_, 0.1); }, 12);
    display_ = display;
    auto* displayColumn = new QVBoxLayout(display);
    speedText_ = themedLabel(QString(), sizeLook(32, 700, accentFn), QStringLiteral("video_speed_value"));
    endThemeWatchesWith(speedText_, this);
    speedText_->setAlignment(Qt::AlignCenter);
    displayColumn->addWidget(speedText_);
    speedLabel_ = themedLabel(QString(), styleLook(&TextTheme::bodySmall, accentFn, 1.0, 600), QStringLiteral("video_speed_label"));
    endThemeWatchesWith(speedLabel_, this);
    speedLabel_->setAlignment(Qt::AlignCenter);
    displayColumn->addWidget(speedLabel_);
    section->add(display);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName(QStringLiteral("video_speed_slider"));
    slider_->setRange(25, 400);
    slider_->setSingleStep(5);
    slider_->setPageStep(5);
    slider_->setStyleSheet(sliderSheet(accent_));
    // Read as the speed the page shows ("1.25x"), not in hundredths.
    speakSlider(slider_, title, {.min = 0.25, .max = 4, .text = [shown = QPointer<QLabel>(speedText_)] {
                                     return shown ? shown->text() : QString();
                                 }});
    // A drag to 137 gives 27.4 steps, rounded to 27, so the speed becomes 1.35; showSpeed then
    // moves the handle to 135 with its signals blocked.
    connect(slider_, &QSlider::valueChanged, this, [this](int hundredths) {
        // Steps of 0.05, reported with two decimals.
        const int snapped = int(std::lround(hundredths / 5.0)) * 5;
        setSpeed(snapped / 100.0);
    });
    section->add(slider_);
    auto* marks = new QHBoxLayout;
    for (const char* mark : {"0.25x", "1x", "2x", "4x"}) {
        auto* label = themedLabel(QString::fromLatin1(mark), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
        label->setAlignment(Qt::AlignCenter);
        marks->addWidget(label, 1);
    }
    auto* marksBox = new QWidget;
    marksBox->setLayout(marks);
    marks->setContentsMargins(0, 0, 0, 0);
    section->add(marksBox);
    section->add(themedLabel(t("video_tools.speed.quick_select", "快捷选择"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    presets_ = new QButtonGroup(chips);
    // An exclusive group would refuse to uncheck its last checked chip, yet at 1.1 no preset
    // matches and all of them have to be clear.
    presets_->setExclusive(false);
    for (double preset : kPresets) {
        auto* chip = appButton(ButtonVariant::filterChip, speedText(preset) + u'x', QStringLiteral("video_speed_preset_") + speedText(preset));
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [this, preset] { setSpeed(preset); });
        presets_->addButton(chip);
        flow->addWidget(chip);
    }
    section->add(chips);
    column->addWidget(section);

    auto* comparison = new TintedBox([this](const ThemeData&) { return scaledAlpha(accent_, 0.08); }, 12);
    comparison_ = comparison;
    auto* row = rowLayout(comparison, {16, 12, 16, 12});
    auto box = [](const QString& label, QLabel* value) {
        auto* b = new QWidget;
        auto* c = columnLayout(b, {0, 0, 0, 0});
        addAlignedText(c, themedLabel(label, styleLook(&TextTheme::bodySmall, onSurfaceVariant())), Qt::AlignHCenter);
        c->addWidget(value, 0, Qt::AlignHCenter);
        return b;
    };
    originalDurationText_ = themedLabel(formatDurationCompact(duration_),
                                        styleLook(&TextTheme::titleSmall, [](const ThemeData& th) { return statusVisualOf(th).neutral; }, 1.0, 700));
    row->addWidget(box(t("video_tools.speed.original_duration", "原始时长"), originalDurationText_), 1);
    arrow_ = glyphLabel(QStringLiteral("arrow_forward"), 20, accentFn);
    endThemeWatchesWith(arrow_, this);
    row->addWidget(arrow_);
    newDurationText_ = themedLabel(QString(), styleLook(&TextTheme::titleSmall, accentFn, 1.0, 700), QStringLiteral("video_speed_new_duration"));
    endThemeWatchesWith(newDurationText_, this);
    row->addWidget(box(t("video_tools.speed.new_duration", "变速后时长"), newDurationText_), 1);
    column->addWidget(comparison);
    // Has to come last: slider_ is set by now, so showSpeed no longer returns early and uses all
    // the labels and the chip group. It also fills the labels created with empty text.
    showSpeed();
    return panel;
}

}  // namespace tolvane
