/*
 * Collects a way of splitting (by count, by duration or at custom points) and turns it into a list
 * of segments for one service call. The setters change a member and then call refresh(), and the
 * settings widgets, bound through updates(), read the members back, so no handler writes to a
 * widget directly. The estimates in the preview are computed apart from plan(), which builds the
 * segments that are sent. The mode strings "count", "duration" and "custom" link the chips, the
 * parameter boxes, the estimates and the plan, so they must match everywhere.
 */
#include "features/video/presentation/pages/video_split/video_split_page.h"

#include "features/video/presentation/pages/common/video_texts.h"
#include "features/video/presentation/pages/video_split/split_marker_strip.h"
#include "features/video/presentation/widgets/processing_widgets.h"
#include "features/video/presentation/widgets/video_choice_chips.h"
#include "features/video/presentation/widgets/video_input_options.h"

#include "core/tool_facades/video_grpc_service.h"
#include "features/video/domain/video_format_utils.h"

#include "core/async/guarded_launch.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"
#include "core/widgets/theme/scheme_color_of.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane {

using namespace video_text;
using video_tools::formatDuration;
using video_tools::wholeSeconds;
namespace vd = brivanta::facade::video;

VideoSplitPage::VideoSplitPage(VideoToolContext context, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service),
      accent_(schemeColorOf(&ColorScheme::secondary))
{
    const VideoToolTexts texts{t("video_tools.split.title", "Split video"),
                               t("video_tools.split.description",
                                 "Split a long video into shorter segments by count, duration, or custom split points."),
                               QStringLiteral("call_split"), t("video_tools.split.start", "Start split"),
                               QStringLiteral("call_split"), t("video_tools.split.select_video", "Select a video to split")};
    VideoRunWords words;
    words.inEnglish();
    words.completeTitle = {"video_tools.feedback.split_complete_title", "Video split complete"};
    words.failed = {"video_tools.feedback.split_failed", "Split failed: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_split"), texts, accent_, words, context.onBack);
    tool.check = facts_.check(service_, durationRefusalInEnglish);
    // Dereferences the duration untested, so take() has to yield one. total_ then limits the split
    // points and feeds the estimates and the plan.
    tool.taken = [this](const QString& path) { total_ = *facts_.take(path).duration; };
    tool.body = videoBlocks({.facts = &facts_,
                             .texts = texts,
                             .file = [this](ToolFileInput::Options& file, VideoChosenFile& chosen) {
                                 file.subtitle = t("video_tools.common.video_format_hint", "Supports MP4, AVI, MKV, MOV and more");
                                 // total_ belongs to a chosen file, so the name and duration are
                                 // filled in only when there is one.
                                 if (chosenFile()) {
                                     chosen.name = *chosenFile();
                                     chosen.duration = formatDuration(total_);
                                 }
                             },
                             .settings = [this] { return buildSettings(); }});
    // The output is a folder, not a file: for /v/clip.mp4 it is /v/split_output, and other inputs
    // in /v ask for the same one.
    tool.wantedOutput = [](const QString& input, const QString&) {
        return QDir(QFileInfo(input).absolutePath()).filePath(QStringLiteral("split_output"));
    };
    tool.call = [this](const QString&) { return splitCall(); };
    // The {count} placeholder is filled from reply.facts, where splitCall puts a value under that
    // same key.
    tool.end.successFeedback = [](const OneFileReply& reply) {
        return tolvane::tr(QStringLiteral("video_tools.feedback.split_generated"), QStringLiteral("Generated {count} segments"), reply.facts);
    };
    declare(std::move(tool));
}

void VideoSplitPage::setMode(const QString& mode)
{
    mode_ = mode;
    refresh();
}

void VideoSplitPage::setSegmentCount(int count)
{
    segmentCount_ = count;
    refresh();
}

void VideoSplitPage::setSegmentSeconds(int seconds)
{
    segmentSeconds_ = seconds;
    refresh();
}

void VideoSplitPage::addSplitPoint()
{
    // Each new point lies 60 s after the last, or at 60 s when there is none. In a video of 150 s
    // this gives 60 and 120; 180 is not below the total and is ignored without a refresh. The test
    // is strict, so no point lands on the very end, where it would leave an empty piece.
    const Micros candidate = (points_.isEmpty() ? Micros::zero() : points_.last()) + std::chrono::seconds(60);
    if (candidate < total_) {
        points_.append(candidate);
        std::sort(points_.begin(), points_.end());
        refresh();
    }
}

void VideoSplitPage::clearSplitPoints()
{
    points_.clear();
    refresh();
}

void VideoSplitPage::removeSplitPoint(int index)
{
    // An index outside the list is ignored, and the list stays in order because removing a point
    // moves the rest down by one.
    if (index >= 0 && index < points_.size()) {
        points_.removeAt(index);
        refresh();
    }
}

int VideoSplitPage::estimatedSegments() const
{
    const qint64 total = wholeSeconds(total_);
    if (mode_ == u"count") {
        return segmentCount_;
    }
    if (mode_ == u"duration") {
        // Division rounded up, so that a remainder counts as a segment: 95 s in pieces of 30 s
        // gives (95 + 29) / 30 = 4. A length of zero or less gives 0 instead of a division by
        // zero.
        return segmentSeconds_ > 0 ? int((total + segmentSeconds_ - 1) / segmentSeconds_) : 0;
    }
    if (mode_ == u"custom") {
        // Two points cut the video into three pieces; with none it stays whole, as one.
        return int(points_.size()) + 1;
    }
    return 0;
}

VideoSplitPage::Micros VideoSplitPage::estimatedSegmentDuration() const
{
    if (mode_ == u"count" && segmentCount_ > 0) {
        // Integer division drops the remainder: 100 s in 3 parts shows 33 s. This is only the
        // figure for the preview; the segments sent come from plan().
        return std::chrono::seconds(wholeSeconds(total_) / segmentCount_);
    }
    if (mode_ == u"duration") {
        return std::chrono::seconds(segmentSeconds_);
    }
    // Custom pieces can differ in length, so there is no single figure; the preview hides its line
    // in that mode.
    return Micros::zero();
}

// Works in seconds as doubles. The points and the total are first reduced to whole seconds to
// build the pieces, then the last piece is extended with the span of total_ itself, so this step
// must follow the build.
std::vector<video_tools::SplitPiece> VideoSplitPage::plan() const
{
    std::vector<double> points;
    for (const Micros& point : points_) {
        points.push_back(double(wholeSeconds(point)));
    }
    auto pieces = video_tools::buildVideoSplitSegments(points, mode_, segmentCount_, segmentSeconds_,
                                                       double(wholeSeconds(total_)));
    video_tools::extendLastPieceTo(pieces, video_tools::spanSeconds(total_));
    return pieces;
}

std::optional<OneFileCall> VideoSplitPage::splitCall() const
{
    // The plan is made when the call is built and copied into the lambda, so later changes to the
    // mode or points do not reach a call already made.
    std::vector<vd::SplitSegment> segments;
    for (const auto& piece : plan()) {
        vd::SplitSegment segment;
        segment.set_start_seconds(piece.startSeconds);
        segment.set_duration_seconds(piece.durationSeconds);
        segments.push_back(std::move(segment));
    }
    return [&service = service_, segments](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // The suffix is the part after the last dot, without the dot: "a.b.mkv" gives "mkv". A
        // name without one falls back to "mp4".
        QString extension = QFileInfo(input).suffix();
        if (extension.isEmpty()) {
            extension = QStringLiteral("mp4");
        }
        auto call = service.splitVideo(input, run.output(), extension, segments);
        const vd::SplitVideoResponse reply = co_await std::move(call);
        // The error pointer refers into reply, a local of the coroutine, and is null when the
        // response carries no error.
        OneFileReply outcome = videoReplyOf(reply.success(), {}, reply.has_error() ? &reply.error() : nullptr);
        // Counts the files the service reports, not the estimate shown before the run.
        outcome.facts = {{QStringLiteral("count"), QString::number(reply.output_files_size())}};
        co_return outcome;
    };
}

QWidget* VideoSplitPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel);
    auto* modes = new VideoSettingsSection(t("video_tools.split.mode", "Split mode"), QStringLiteral("call_split"));
    // The first string of each entry is the value handed to setMode and compared with mode_
    // elsewhere. The current choice is passed as a function, so the row can read it again after a
    // refresh.
    modes->add(videoChoiceChipRow({{"count", "video_tools.split.by_count", "By count", "grid_view"},
                                   {"duration", "video_tools.split.by_duration", "By duration", "timer"},
                                   {"custom", "video_tools.split.custom", "Custom", "edit"}},
                                  [this] { return mode_; }, updates(), QStringLiteral("video_split_mode_"), this,
                                  [this](const QString& value) { setMode(value); }));
    column->addWidget(modes);
    auto* params = new VideoSettingsSection(t("video_tools.split.params", "Split parameters"), QStringLiteral("tune"));
    params->add(buildModeParams());
    column->addWidget(params);
    column->addWidget(buildPreview());
    return panel;
}

QWidget* VideoSplitPage::buildModeParams()
{
    // Each mode's parameters, the one of the mode shown.
    auto* box = new QWidget;
    auto* column = columnLayout(box, {0, 0, 0, 0}, 8);
    // chosen is taken by reference and the binding keeps that reference, so the caller must pass a
    // member such as segmentCount_; a local or a temporary would be gone by the time the binding
    // reads it. choose and value are copied into each chip's click handler.
    const auto chipLine = [this](auto values, auto label, auto choose, const QString& prefix, const int& chosen) {
        auto* line = new QWidget;
        auto* flow = new FlowLayout(8, 8, line);
        for (const int value : values) {
            QPushButton* chip = videoChoiceChip(label(value), prefix + QString::number(value), false);
            connect(chip, &QPushButton::clicked, this, [choose, value] { choose(value); });
            bindChecked(chip, updates(), [&chosen, value] { return chosen == value; });
            flow->addWidget(chip);
        }
        return line;
    };
    // The parameters of one mode, shown while it is chosen.
    const auto modeBox = [this, column](const char* mode) {
        auto* box = new QWidget;
        column->addWidget(box);
        bindShown(box, updates(), [this, mode] { return mode_ == QLatin1String(mode); });
        return columnLayout(box, {0, 0, 0, 0}, 8);
    };

    auto* count = modeBox("count");
    QLabel* countText = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
    bindText(countText, updates(), [this] {
        return withArg("video_tools.split.segment_count_value", "Segments: {count}", "count", QString::number(segmentCount_));
    });
    count->addWidget(countText);
    count->addWidget(chipLine(
        std::initializer_list<int>{2, 3, 4, 5, 10},
        [](int value) { return withArg("video_tools.split.parts_value", "{count} parts", "count", QString::number(value)); },
        [this](int value) { setSegmentCount(value); }, QStringLiteral("video_split_count_"), segmentCount_));

    auto* duration = modeBox("duration");
    QLabel* durationText = themedLabel(QString(), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600));
    bindText(durationText, updates(), [this] {
        return withArg("video_tools.split.segment_duration_value", "Segment duration: {duration}", "duration",
                       formatDuration(std::chrono::seconds(segmentSeconds_)));
    });
    duration->addWidget(durationText);
    duration->addWidget(chipLine(
        std::initializer_list<int>{30, 60, 120, 300}, [](int value) { return formatDuration(std::chrono::seconds(value)); },
        [this](int value) { setSegmentSeconds(value); }, QStringLiteral("video_split_seconds_"), segmentSeconds_));

    auto* custom = modeBox("custom");
    custom->addWidget(themedLabel(t("video_tools.split.add_points_hint", "Add split points on the timeline"),
                                  styleLook(&TextTheme::bodySmall, onSurfaceVariant())));
    // Takes the present points for its first display; later ones arrive through the binding below.
    // Its callback changes only points_, and the strip learns of the removal from the refresh.
    auto* strip = new SplitMarkerStrip(points_, total_, accent_, [this](int i) { removeSplitPoint(i); });
    // The points and the total travel as a pair because a marker's place depends on both: a new
    // total moves the markers even when the points are the same.
    bindValue(strip, updates(), [this] { return std::pair(points_, total_); },
              [](SplitMarkerStrip* shown, const std::pair<QList<Micros>, Micros>& marks) { shown->setPoints(marks.first, marks.second); });
    custom->addWidget(strip);
    auto* buttons = new QHBoxLayout;
    auto* add = appButton(ButtonVariant::outlined, t("video_tools.split.add_point", "Add split point"), QStringLiteral("video_split_add_point"));
    connect(add, &QPushButton::clicked, this, [this] { addSplitPoint(); });
    buttons->addWidget(add);
    auto* clear = appButton(ButtonVariant::text, t("video_tools.merge.clear", "Clear"), QStringLiteral("video_split_clear"));
    connect(clear, &QPushButton::clicked, this, [this] { clearSplitPoints(); });
    buttons->addWidget(clear);
    buttons->addStretch(1);
    custom->addLayout(buttons);
    bindShown(clear, updates(), [this] { return !points_.isEmpty(); });
    return box;
}

QWidget* VideoSplitPage::buildPreview()
{
    // Copies the accent function instead of capturing the page, so painting the box does not
    // depend on the page. An alpha of 22 out of 255 leaves a tint of about 9 percent.
    auto* box = new TintedBox([accent = accent_](const ThemeData& theme) {
        QColor tint = accent(theme);
        tint.setAlpha(22);
        return tint;
    }, 12);
    auto* column = columnLayout(box, {16, 12, 16, 12});
    column->addWidget(themedLabel(t("video_tools.split.preview", "Split preview"), styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    QLabel* estimate = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurface()), QStringLiteral("video_split_estimate"));
    bindText(estimate, updates(), [this] {
        return withArg("video_tools.split.estimated_segments", "Will generate {count} segments", "count", QString::number(estimatedSegments()));
    });
    column->addWidget(estimate);
    auto* bar = rowLayout(2);
    // One colour for each of the ten blocks made below; the loop indexes this array directly, so
    // its limit must not exceed the number of entries.
    static const QColor cycle[] = {QColor(0xFF42A5F5), QColor(0xFF66BB6A), QColor(0xFFFFA726), QColor(0xFFAB47BC),
                                   QColor(0xFF26C6DA), QColor(0xFFEF5350), QColor(0xFF8D6E63), QColor(0xFF5C6BC0),
                                   QColor(0xFF9CCC65), QColor(0xFFEC407A)};
    // Up to ten blocks, those of the segments shown.
    for (int i = 0; i < 10; ++i) {
        const QColor colour = cycle[i];
        auto* block = new TintedBox([colour](const ThemeData&) { return colour; }, 4);
        block->setFixedHeight(40);
        auto* number = new QVBoxLayout(block);
        number->addWidget(themedLabel(QString::number(i + 1), sizeLook(12, 700, [](const ThemeData&) { return QColor(Qt::white); })),
                          0, Qt::AlignCenter);
        bar->addWidget(block, 1);
        // Keeps the number of blocks between 1 and 10: an estimate of 0 shows one, 4 shows four
        // and 25 shows ten, while the text above still says 25.
        bindShown(block, updates(), [this, i] { return i < std::min(std::max(estimatedSegments(), 1), 10); });
    }
    column->addLayout(bar);
    QLabel* segmentDuration = themedLabel(QString(), styleLook(&TextTheme::bodySmall, onSurfaceVariant()));
    bindText(segmentDuration, updates(), [this] {
        return withArg("video_tools.split.estimated_segment_duration", "About {duration} per segment", "duration",
                       formatDuration(estimatedSegmentDuration()));
    });
    column->addWidget(segmentDuration);
    bindShown(segmentDuration, updates(), [this] { return mode_ != u"custom"; });
    return box;
}

}  // namespace tolvane
