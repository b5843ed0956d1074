#include "features/convert/presentation/video_to_gif/video_to_gif_page.h"

#include "features/convert/presentation/video_to_gif/timeline_selector.h"
#include "core/file/output/output_name.h"
#include "core/tool_facades/video_grpc_service.h"

#include "core/i18n/tr.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tolvane {

namespace {

constexpr double kUnknownLength = 30;

NodeAgentPageSpec gifSpec(VideoGrpcService& service)
{
    NodeAgentPageSpec spec = openNodeAgentPageSpec(
        {"convert_gif", {"video_to_gif", "视频转 GIF"},
         {"video_to_gif_header_desc", "从视频中截取片段生成 GIF 动图，可调整尺寸、帧率、颜色数等参数"}, "gif",
         {"gif_unavailable", "node_agent 未连接：Full 版视频转 GIF 需要 gRPC 服务在线。"}, "movie",
         {"select_video_to_convert", "选择要转换的视频"}, {"video_to_gif_sub_hint", "将截取视频片段生成 GIF 动图"}},
        VideoToGifPage::acceptedExtensions());
    spec.progressText = tolvane::tr(QStringLiteral("generating_gif"), QStringLiteral("正在生成 GIF，请稍候..."));
    useRunTexts(spec, {"generate_gif", "生成 GIF"}, {"generating_status", "生成中..."}, "gif", {"convert.gif.settings", "GIF 设置"});
    useFailureTexts(spec, {"gif_no_grpc", "node_agent 未连接，无法执行 Full 版视频转 GIF（需要 gRPC）"}, {"unknown_error", "未知错误"},
                    "gif_generate_failed", "GIF 生成失败: {error}");
    // The GIF goes beside the video; there is no folder to choose.
    spec.outputDirInMain = false;
    useSuccessTexts(spec, "gif_generate_success", "GIF 生成成功！");
    watchChannelOf(spec, service);
    return spec;
}

}  // namespace

const QStringList& VideoToGifPage::acceptedExtensions()
{
    static const QStringList extensions{"mp4", "avi", "mov", "mkv", "webm"};
    return extensions;
}

VideoToGifPage::VideoToGifPage(AppFeedbackNotifier& feedback, std::shared_ptr<FilePicker> picker,
                               VideoGrpcService& service, std::function<void()> onBack, QWidget* parent)
    : NodeAgentConvertPage(gifSpec(service), feedback, std::move(picker), std::move(onBack), parent), service_(service)
{
    init();
}

QCoro::Task<void> VideoToGifPage::load(QString path)
{
    const std::optional<qint64> size = existingFileSize(path);
    double length = kUnknownLength;
    QPointer<VideoToGifPage> self(this);
    if (service_.isChannelAvailable()) {
        try {
            auto asking = service_.getVideoInfo(path);
            const auto reply = co_await std::move(asking);
            if (reply.success() && reply.has_info() && reply.info().has_duration()) {
                const auto& duration = reply.info().duration();
                length = double(duration.seconds()) + double(duration.nanos()) / 1'000'000'000;
                if (!(length > 0)) {
                    length = kUnknownLength;
                }
            }
        } catch (...) {
            // An unknown length is taken as 30 seconds.
        }
    }
    if (!self) {
        co_return;
    }
    videoDuration_ = length;
    start_ = 0;
    duration_ = std::min(length, 5.0);
    selectFile(path, size);
    refreshPreview();
}

void VideoToGifPage::refreshPreview()
{
    if (preview_) {
        preview_->setRows(gifPreviewRows(duration_, settings_));
    }
}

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
    refreshPreview();
}

void VideoToGifPage::setWidth(int width)
{
    settings_.width = width;
    refreshPreview();
}

void VideoToGifPage::setFps(int fps)
{
    settings_.fps = fps;
    refreshSettings();
}

void VideoToGifPage::setColors(int colors)
{
    settings_.colors = colors;
    refreshSettings();
}

void VideoToGifPage::setLoopCount(int count)
{
    settings_.loopCount = count;
    refreshSettings();
}

void VideoToGifPage::setOptimizePalette(bool on)
{
    settings_.optimizePalette = on;
    refreshSettings();
}

QString VideoToGifPage::wantedOutputPath(const QString& input, const QString&) const
{
    const QFileInfo info(input);
    return QDir(info.path()).filePath(OutputName::of(input).stem + QStringLiteral(".gif"));
}

NodeAgentCall VideoToGifPage::call() const
{
    return nodeAgentCall([&service = service_, sent = settings_, start = start_, duration = duration_](const QString& input,
                                                                                                     const QString& output) {
        return service.videoToGIF(sent.fps, input, output, sent.width, duration,
                                  {.startSeconds = start, .colors = sent.colors, .loopCount = sent.loopCount,
                                   .optimizePalette = sent.optimizePalette});
    });
}

QList<QWidget*> VideoToGifPage::settingsSections()
{
    VideoGifSettingsView view = gifConvertSettingsPanel(settings_, duration_,
                                                   {.onWidthChanged = [this](int v) { setWidth(v); },
                                                    .onFpsChanged = [this](int v) { setFps(v); },
                                                    .onColorsChanged = [this](int v) { setColors(v); },
                                                    .onLoopCountChanged = [this](int v) { setLoopCount(v); },
                                                    .onOptimizePaletteChanged = [this](bool v) { setOptimizePalette(v); }});
    preview_ = view.preview;
    return view.sections;
}

QWidget* VideoToGifPage::readyCard()
{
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
