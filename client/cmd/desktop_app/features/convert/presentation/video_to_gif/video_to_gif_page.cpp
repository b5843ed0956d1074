/*
 * Declares the tool that turns a segment of a video into a GIF, and holds the state its widgets
 * show. When a file is picked, its length and size are asked from the node agent and stored by
 * path; taking the file then resets the range from them. Controls change the page's members, and
 * the run gets a copy of those members. Changes made by dragging redraw only the preview, while
 * choices made by chips or the switch go through refresh().
 */
#include "features/convert/presentation/video_to_gif/video_to_gif_page.h"

#include "core/file/output/output_name.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/i18n/tr.h"

#include <algorithm>

namespace tolvane {

namespace {

// Seconds assumed when the length cannot be learnt. It also serves when a path has no stored
// entry.
constexpr double kUnknownLength = 30;

}  // namespace

const QStringList& VideoToGifPage::acceptedExtensions()
{
    static const QStringList extensions{"mp4", "avi", "mov", "mkv", "webm"};
    return extensions;
}

VideoToGifPage::VideoToGifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               VideoGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : OneFileToolPage(feedback, std::move(picker), parent), service_(service)
{
    OneFileTool tool = openNodeAgentTool(
        {"convert_gif", {"video_to_gif", "视频转 GIF"},
         {"video_to_gif_header_desc", "从视频中截取片段生成 GIF 动图，可调整尺寸、帧率、颜色数等参数"}, "gif",
         {"gif_unavailable", "node_agent 未连接：Full 版视频转 GIF 需要 gRPC 服务在线。"}, "movie",
         {"select_video_to_convert", "选择要转换的视频"}, {"video_to_gif_sub_hint", "将截取视频片段生成 GIF 动图"}},
        acceptedExtensions(), service.isChannelAvailable(),
        // The GIF goes beside the video; there is no folder to choose.
        {.outputDirInMain = false,
         .settingsTitle = tolvane::tr(QStringLiteral("convert.gif.settings"), QStringLiteral("GIF 设置")),
         .settings = [this] { return settingsSections(); },
         .readyCard = [this] { return readyCard(); },
         .update = [this] { sync(); },
         .onBack = std::move(onBack)});
    // Each GIF goes beside its own video, wherever the one before came from.
    tool.keepsFirstFolder = false;
    useRunTexts(tool, {"generate_gif", "生成 GIF"}, {"generating_status", "生成中..."}, "gif");
    tool.runTexts.progress = tolvane::tr(QStringLiteral("generating_gif"), QStringLiteral("正在生成 GIF，请稍候..."));
    tool.unknownError = tolvane::tr(QStringLiteral("unknown_error"), QStringLiteral("未知错误"));
    // The check runs before `taken`, which relies on the entry it stores.
    tool.check = [this](QString path) { return learnLength(std::move(path)); };
    tool.taken = [this](const QString& path) { takeLength(path); };
    // The stored entries serve only the files picked so far, so they go when the choice is
    // cleared.
    tool.cleared = [this] { learntVideos_.clear(); };
    // The folder argument is ignored, so the output path follows from the input alone.
    tool.wantedOutput = [](const QString& input, const QString&) {
        return suffixedOutputPath(input, {}, {}, QStringLiteral(".gif"));
    };
    // The connection is asked through a lambda instead of being stored, as the channel may come or
    // go after the page was built.
    tool.call = nodeAgentCalls(*this,
                               {.connected = [&service] { return service.isChannelAvailable(); },
                                .offlineText = tolvane::tr(QStringLiteral("gif_no_grpc"),
                                                           QStringLiteral("node_agent 未连接，无法执行 Full 版视频转 GIF（需要 gRPC）")),
                                .thrown = {"gif_generate_failed", "GIF 生成失败: {error}"}},
                               [this] { return call(); });
    tool.end.card = convertEndCard(fixedText({"gif_generate_success", "GIF 生成成功！"}));
    // Moves the tool away, so everything set on it has to come before this.
    declare(std::move(tool));
}

// Takes the path by value because the coroutine may still need it after the caller's string is
// gone.
QCoro::Task<std::optional<QString>> VideoToGifPage::learnLength(QString path)
{
    double length = kUnknownLength;
    std::optional<QSize> picture;
    // The page can be closed while the reply is pending. The QPointer then turns null, and the
    // service is held by its own reference so that nothing between here and the check below reads
    // a member.
    QPointer<VideoToGifPage> self(this);
    VideoGrpcService& service = service_;
    if (service.isChannelAvailable()) {
        try {
            auto asking = service.getVideoInfo(path);
            const auto reply = co_await std::move(asking);
            if (reply.success() && reply.has_info() && reply.info().has_duration()) {
                const auto& duration = reply.info().duration();
                // The reply splits the length into whole seconds and nanoseconds: 12 and
                // 500,000,000 give 12.5.
                length = double(duration.seconds()) + double(duration.nanos()) / 1'000'000'000;
                // Zero or less counts as unknown; a length of 0 would otherwise give a segment of
                // 0 seconds.
                if (!(length > 0)) {
                    length = kUnknownLength;
                }
            }
            // Read apart from the length, so a reply that lacks one can still supply the other.
            if (reply.success() && reply.has_info() && reply.info().has_video()) {
                const auto& stream = reply.info().video();
                // Both sides must be present and positive, since the GIF's height is worked out
                // from their ratio.
                if (stream.has_width() && stream.has_height() && stream.width() > 0 && stream.height() > 0) {
                    picture = QSize(stream.width(), stream.height());
                }
            }
        } catch (...) {
            // An unknown length is taken as 30 seconds, and an unknown size stays unknown.
        }
    }
    // Stored after a failed question too, with the default length and no size.
    if (self) {
        learntVideos_.insert(path, {length, picture});
    }
    // An empty result means no objection: a failed question never keeps a file from being taken.
    co_return std::nullopt;
}

void VideoToGifPage::takeLength(const QString& path)
{
    // Kept past the take: a second pick of the file may be taken after the first.
    const LearntVideo learnt = learntVideos_.value(path, {kUnknownLength, std::nullopt});
    videoDuration_ = learnt.length;
    videoSize_ = learnt.picture;
    start_ = 0;
    // Five seconds, or the whole video if it is shorter: a length of 3.2 gives a duration of 3.2.
    duration_ = std::min(videoDuration_, 5.0);
}

// Needs preview_, which is filled when settingsSections() builds the panel.
void VideoToGifPage::refreshPreview()
{
    preview_->setRows(gifPreviewRows(duration_, settings_, videoSize_));
}

// The timeline exists only while its card does, so it may be null here. setValues() does not call
// back, so this cannot loop.
void VideoToGifPage::sync()
{
    if (timeline_) {
        timeline_->setValues(start_, duration_, videoDuration_);
    }
}

// The preview is left alone because none of its rows depends on the start.
void VideoToGifPage::setStartSeconds(double seconds)
{
    start_ = seconds;
    if (timeline_) {
        timeline_->setValues(start_, duration_);
    }
}

void VideoToGifPage::setDurationSeconds(double seconds)
{
    duration_ = seconds;
    if (timeline_) {
        timeline_->setValues(start_, duration_);
    }
    // Duration, frame count and estimated size all change with the duration.
    refreshPreview();
}

// Skips refresh(), unlike the setters for chips and the switch, so a drag does not update the
// slider being dragged.
void VideoToGifPage::setWidth(int width)
{
    settings_.width = width;
    refreshPreview();
}

// Goes through refresh() so that the chips, which show what they read from the settings, mark the
// new choice.
void VideoToGifPage::setFps(int fps)
{
    settings_.fps = fps;
    refresh();
}

void VideoToGifPage::setColors(int colors)
{
    settings_.colors = colors;
    refresh();
}

void VideoToGifPage::setLoopCount(int count)
{
    settings_.loopCount = count;
    refresh();
}

void VideoToGifPage::setOptimizePalette(bool on)
{
    settings_.optimizePalette = on;
    refresh();
}

NodeAgentCall VideoToGifPage::call() const
{
    // Settings and range are copied when the call is made, so changing a control during a run does
    // not alter it. The service is held by reference and must outlive the run.
    return nodeAgentCall([&service = service_, sent = settings_, start = start_, duration = duration_](const QString& input,
                                                                                                     const QString& output) {
        return service.videoToGIF(sent.fps, input, output, sent.width, duration,
                                  {.startSeconds = start, .colors = sent.colors, .loopCount = sent.loopCount,
                                   .optimizePalette = sent.optimizePalette});
    });
}

// Passes the members themselves, not copies: the panel's bindings read them again at each update.
QList<QWidget*> VideoToGifPage::settingsSections()
{
    return gifConvertSettingsPanel(settings_, duration_, videoSize_,
                                   {.onWidthChanged = [this](int v) { setWidth(v); },
                                    .onFpsChanged = [this](int v) { setFps(v); },
                                    .onColorsChanged = [this](int v) { setColors(v); },
                                    .onLoopCountChanged = [this](int v) { setLoopCount(v); },
                                    .onOptimizePaletteChanged = [this](bool v) { setOptimizePalette(v); }},
                                   updates(), preview_);
}

QWidget* VideoToGifPage::readyCard()
{
    // The callbacks write the members directly, as the timeline already shows the new values; the
    // public setters would send them back to it.
    auto* timeline = new TimelineSelector(
        start_, duration_, videoDuration_, [this](double s) { start_ = s; },
        [this](double d) {
            duration_ = d;
            refreshPreview();
        });
    timeline_ = timeline;
    return timeline;
}

}  // namespace tolvane
