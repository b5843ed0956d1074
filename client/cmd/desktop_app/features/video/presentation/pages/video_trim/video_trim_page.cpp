/*
 * Holds the total, start and end of one cut and ties them to the controls, the preview text and
 * the service call. Taking a file resets all three; after that a slider or a quick button writes
 * the range and calls refresh, and the widgets bound to updates() take their values from those
 * fields. A run copies the range into its call as a start and a length.
 */
#include "features/video/presentation/pages/video_trim/video_trim_page.h"

#include "features/video/presentation/pages/video_trim/time_range_selector.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/tool_facades/video_grpc_service.h"
#include "features/video/domain/video_format_utils.h"
#include "features/video/domain/video_output_names.h"
#include "features/video/presentation/widgets/processing_widgets.h"

#include "core/i18n/tr_literal.h"
#include "core/theme/color_lerp.h"
#include "core/widgets/input/app_buttons.h"
#include "core/widgets/layout/box_layout.h"
#include "core/widgets/layout/flow_layout.h"
#include "core/widgets/text/glyph_icon.h"
#include "core/widgets/text/themed_text.h"
#include "core/widgets/cards/tinted_box.h"

#include <QPushButton>

#include <cmath>
#include <optional>
#include <tuple>

namespace tolvane {

using namespace video_tools;

VideoTrimPage::VideoTrimPage(VideoToolContext context, QWidget* parent)
    : OneFileToolPage(context.feedback, context.picker, parent), service_(context.service),
      accent_([](const ThemeData& theme) { return statusVisualOf(theme).info; })
{
    const VideoToolTexts texts{t("video_tools.trim.title", "裁剪视频"),
                               t("video_tools.trim.description", "选择视频的起止时间点，快速截取您需要的片段。"),
                               QStringLiteral("content_cut"), t("video_tools.trim.start", "开始裁剪"),
                               QStringLiteral("movie_filter"), t("video_tools.trim.select_video", "选择要裁剪的视频")};
    VideoRunWords words;
    words.saved.key = "video_tools.feedback.trim_saved";
    words.completeTitle = {"video_tools.feedback.trim_complete_title", "视频裁剪完成"};
    words.failed = {"video_tools.feedback.trim_failed", "裁剪失败: {error}"};
    OneFileTool tool = videoOneFileTool(QStringLiteral("video_trim"), texts, accent_, words, context.onBack);
    tool.check = facts_.check(service_, durationRefusal);
    // Reads the duration without testing it, so a file must have one by the time it is taken. A
    // new file starts with the whole video selected, and the range of the one before is discarded.
    tool.taken = [this](const QString& path) {
        total_ = *facts_.take(path).duration;
        start_ = Micros::zero();
        end_ = total_;
    };
    tool.body = videoBlocks({.facts = &facts_,
                             .texts = texts,
                             .info = [this] { return buildInfoPanel(); },
                             .settings = [this] { return buildSettings(); }});
    tool.wantedOutput = [](const QString& input, const QString&) { return suffixedOutputPath(input, QStringLiteral("_trimmed")); };
    tool.call = [this](const QString&) { return clipCall(); };
    declare(std::move(tool));
}

// Stores the value as given, without limiting it. For the slider the limit comes from its range,
// which ends at the current end.
void VideoTrimPage::setStart(Micros start)
{
    start_ = start;
    refresh();
}

void VideoTrimPage::setEnd(Micros end)
{
    end_ = end;
    refresh();
}

// Sets both ends before the single refresh, so no widget is given a new start with the old end.
void VideoTrimPage::applyQuickRange(TrimQuickRange range)
{
    std::tie(start_, end_) = trimQuickRange(range, total_);
    refresh();
}

// Assumes the bytes are spread evenly over the length and scales the file's size by the share
// kept. For a 120 s video of 40000000 bytes, a 30 s span is a share of 0.25 and gives 10000000
// bytes.
QString VideoTrimPage::estimateSize(Micros span) const
{
    // Lengths are taken in whole seconds, so the total can be zero for a very short video; the
    // test below then answers unknown instead of dividing by it.
    const qint64 totalSeconds = wholeSeconds(total_);
    const std::optional<VideoMetadata>& metadata = facts_.metadata();
    if (!metadata || !metadata->fileSize || totalSeconds <= 0) {
        return t("video_tools.info.unknown", "未知");
    }
    const double share = double(wholeSeconds(span)) / double(totalSeconds);
    return formatFileSize(std::llround(share * double(*metadata->fileSize)));
}

QString VideoTrimPage::outputSummary() const
{
    return tolvane::tr(QStringLiteral("video_tools.trim.output_summary"), QStringLiteral("时长: {duration} | 预计大小: {size}"),
                       {{QStringLiteral("duration"), formatDuration(end_ - start_)},
                        {QStringLiteral("size"), estimateSize(end_ - start_)}});
}

// Needs metadata to be present, since it is dereferenced untested. The duration text is replaced
// by one made from total_, the same value the range editor uses.
VideoInfoPanel::Values VideoTrimPage::infoValues() const
{
    auto values = VideoInfoPanel::valuesOf(*facts_.metadata());
    values.duration = formatDuration(total_);
    return values;
}

// Fixes the range at the moment the call is made: the lambda copies it and does not use the page,
// so later slider moves leave that call unchanged. The second number is a length, not an end: 10 s
// to 25 s is sent as 10 and 15.
std::optional<OneFileCall> VideoTrimPage::clipCall() const
{
    return [&service = service_, startSeconds = spanSeconds(start_),
            durationSeconds = spanSeconds(end_ - start_)](QString input, ToolRunContext run) -> QCoro::Task<OneFileReply> {
        // input and run are by-value parameters, so they live in the coroutine frame while the
        // reply is awaited.
        auto call = service.clip(input, run.output(), startSeconds, durationSeconds);
        co_return videoReplyOf(co_await std::move(call));
    };
}

QWidget* VideoTrimPage::buildInfoPanel()
{
    auto* info = new VideoInfoPanel(infoValues());
    // A panel given up with its video (not yet gone) keeps what it showed.
    bindValue(info, updates(), [this] { return facts_.metadata() ? std::optional(infoValues()) : std::nullopt; },
              [](VideoInfoPanel* shown, const std::optional<VideoInfoPanel::Values>& values) {
                  if (values) {
                      shown->setValues(*values);
                  }
              });
    return info;
}

QWidget* VideoTrimPage::buildSettings()
{
    auto* panel = new QWidget;
    auto* column = settingsColumn(panel);
    const ColorFn color = accent_;

    auto* range = new VideoSettingsSection(t("video_tools.trim.range", "裁剪范围"), QStringLiteral("content_cut"));
    // Both callbacks lead to the setters, and the binding below carries the stored range back to
    // the selector. The selector's placing_ flag keeps that return trip from being reported as
    // another drag.
    selector_ = new TimeRangeSelector(color, [this](Micros value) { setStart(value); }, [this](Micros value) { setEnd(value); });
    // The three times travel as one tuple, since each slider's bounds depend on the other's value
    // and both must be placed together.
    bindValue(selector_.data(), updates(), [this] { return std::tuple(total_, start_, end_); },
              [](TimeRangeSelector* shown, const std::tuple<Micros, Micros, Micros>& span) {
                  const auto& [total, start, end] = span;
                  shown->setValues(total, start, end);
              });
    range->add(selector_);
    column->addWidget(range);

    auto* quick = new VideoSettingsSection(t("video_tools.speed.quick_select", "快捷选择"), QStringLiteral("bolt"));
    auto* chips = new QWidget;
    auto* flow = new FlowLayout(8, 8, chips);
    const struct {
        const char* key;
        const char* label;
        TrimQuickRange range;
        const char* id;
    } buttons[] = {
        {"video_tools.trim.first_10s", "前10秒", TrimQuickRange::first10s, "first_10s"},
        {"video_tools.trim.first_30s", "前30秒", TrimQuickRange::first30s, "first_30s"},
        {"video_tools.trim.first_1m", "前1分钟", TrimQuickRange::first1m, "first_1m"},
        {"video_tools.trim.last_30s", "后30秒", TrimQuickRange::last30s, "last_30s"},
        {"video_tools.trim.all", "全部", TrimQuickRange::all, "all"},
    };
    for (const auto& button : buttons) {
        auto* quickButton = appButton(ButtonVariant::outlined, t(button.key, button.label),
                                      MCPDebugKeys::videoTrimQuickRange(QString::fromLatin1(button.id)));
        // Copied because button refers into a local array that is gone by the time of a click.
        const TrimQuickRange which = button.range;
        connect(quickButton, &QPushButton::clicked, this, [this, which] { applyQuickRange(which); });
        flow->addWidget(quickButton);
    }
    quick->add(chips);
    column->addWidget(quick);

    auto* preview = new TintedBox([color](const ThemeData& theme) { return scaledAlpha(color(theme), 0.08); }, 12);
    auto* previewRow = rowLayout(preview, {16, 14, 16, 14}, 12);
    previewRow->addWidget(glyphLabel(QStringLiteral("preview"), 24, color));
    auto* texts = columnLayout(4);
    texts->addWidget(themedElidedLabel(t("video_tools.trim.output_preview", "输出预览"), 1,
                                       styleLook(&TextTheme::titleSmall, onSurface(), 1.0, 600)));
    QLabel* summary = themedLabel(QString(), styleLook(&TextTheme::bodyMedium, onSurfaceVariant()), QStringLiteral("video_trim_summary"));
    bindText(summary, updates(), [this] { return outputSummary(); });
    texts->addWidget(summary);
    previewRow->addLayout(texts, 1);
    column->addWidget(preview);
    return panel;
}

// Null until the settings have been built, and again once that selector is destroyed, as selector_
// is a QPointer.
TimeRangeSelector* VideoTrimPage::rangeSelector() const
{
    return selector_;
}

}  // namespace tolvane
