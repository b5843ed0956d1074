/*
 * Each operation here copies its Qt arguments into a protobuf request and pairs it with a gRPC
 * method path and a log prefix. The request then runs through `call`, which adds this file's
 * logger, and `callLogged`, which sets the time limit and wraps the base class's unary call so
 * that a failure is logged. `sendTranscode` joins at `callLogged` instead, because its caller
 * brings a finished request and a logger of its own. No argument is checked on the way, so ranges
 * and formats reach the agent as the caller gave them, apart from one lower-cased format name.
 */
#include "core/tool_facades/video_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"
#include "core/services/input_output_request.h"
#include "core/services/logged_failure_call.h"

namespace tolvane {

namespace cv = brivanta::facade::convert;
namespace vd = brivanta::facade::video;

namespace {

// Made on first use and kept until the program ends, so the reference may be held by a call that
// is still waiting.
const TaggedLogger& videoServiceLogger()
{
    static const TaggedLogger log(QStringLiteral("VideoGrpc"));
    return log;
}

}  // namespace

// Built on the first call around a reference to the connector, so the connector has to outlive it.
// The public constructor takes any other ChannelProvider in its place.
VideoGrpcService& VideoGrpcService::instance()
{
    static VideoGrpcService service(NodeAgentConnector::instance());
    return service;
}

// A plain function, not a coroutine: it passes on the task that `loggingFailure` returns. `method`
// and `log` are not copied here, so callers hand in string constants and loggers that outlast the
// call. `Response` appears in no parameter and cannot be deduced, which is why callers spell out
// both types.
template <class Request, class Response>
QCoro::Task<Response> VideoGrpcService::callLogged(const char* method, Request request, QString logPrefix,
                                                   const TaggedLogger& log)
{
    // The options are made anew for each call. The request is moved because a protobuf copy is
    // deep, and a split or merge may carry a long list.
    return loggingFailure(callUnary<Request, Response>(method, std::move(request), createCallOptions(kCallTimeout)), log,
        std::move(logPrefix));
}

// Both templates are declared in the header but defined only here, so a member written in another
// source file could not instantiate them.
template <class Request, class Response>
QCoro::Task<Response> VideoGrpcService::call(const char* method, Request request, QString logPrefix)
{
    // The inner task is kept in this coroutine's frame until it ends. The co_await rethrows
    // whatever it failed with, so the failure leaves through the operation's own task.
    auto running = callLogged<Request, Response>(method, std::move(request), std::move(logPrefix), videoServiceLogger());
    co_return co_await std::move(running);
}

// The two flags are sent on each call, while bit rate, sample rate and channel count are set only
// when present. The test is on presence, not value: a bit rate of 0 is still written into the
// request, and only nullopt leaves the field unset.
QCoro::Task<cv::ConvertAudioResponse> VideoGrpcService::convertAudio(QString audioCodec, std::optional<int> bitrateKbps,
                                                                     QString inputPath, QString outputPath,
                                                                     bool stripMetadata, QString targetFormat,
                                                                     AudioConvertOptions options)
{
    auto request = inputOutputRequest<cv::ConvertAudioRequest>(inputPath, outputPath);
    // `toStdString` yields UTF-8, the encoding protobuf requires of string fields, so names
    // outside ASCII survive.
    request.set_target_format(targetFormat.toStdString());
    request.set_audio_codec(audioCodec.toStdString());
    request.set_normalize_volume(options.normalizeVolume);
    request.set_strip_metadata(stripMetadata);
    if (bitrateKbps) {
        request.set_bitrate_kbps(*bitrateKbps);
    }
    if (options.sampleRateHz) {
        request.set_sample_rate_hz(*options.sampleRateHz);
    }
    if (options.channels) {
        request.set_channels(*options.channels);
    }
    auto running = call<cv::ConvertAudioRequest, cv::ConvertAudioResponse>(
        "/brivanta.facade.convert.ConvertAudioService/ConvertAudio", std::move(request), QStringLiteral("音频转换失败: "));
    co_return co_await std::move(running);
}

// Bit rate, CRF and stream copying are independent here: if a caller sets several, all of them are
// sent. With `{.crf = 14}` the request has crf 14, both flags false and no bit rate.
QCoro::Task<cv::ConvertVideoResponse> VideoGrpcService::convertVideo(QString inputPath, QString outputPath,
                                                                     QString targetFormat, VideoConvertOptions options)
{
    auto request = inputOutputRequest<cv::ConvertVideoRequest>(inputPath, outputPath);
    request.set_target_format(targetFormat.toStdString());
    request.set_copy_streams(options.copyStreams);
    request.set_strip_metadata(options.stripMetadata);
    if (options.bitrateKbps) {
        request.set_bitrate_kbps(*options.bitrateKbps);
    }
    if (options.crf) {
        request.set_crf(*options.crf);
    }
    auto running = call<cv::ConvertVideoRequest, cv::ConvertVideoResponse>(
        "/brivanta.facade.convert.ConvertVideoService/ConvertVideo", std::move(request), QStringLiteral("视频转换失败: "));
    co_return co_await std::move(running);
}

// With default options the request asks for a start of 0 s, 256 colours, loop count 0 and an
// optimised palette. The duration has no default and must come from the caller.
QCoro::Task<cv::VideoToGIFResponse> VideoGrpcService::videoToGIF(int fps, QString inputPath, QString outputPath,
                                                                 int width, double durationSeconds,
                                                                 VideoToGifOptions options)
{
    auto request = inputOutputRequest<cv::VideoToGIFRequest>(inputPath, outputPath);
    request.set_fps(fps);
    request.set_width(width);
    // The height is no parameter of this call; it is sent as 0 whatever the width.
    request.set_height(0);
    request.set_start_seconds(options.startSeconds);
    request.set_duration_seconds(durationSeconds);
    request.set_colors(options.colors);
    request.set_loop_count(options.loopCount);
    request.set_optimize_palette(options.optimizePalette);
    auto running = call<cv::VideoToGIFRequest, cv::VideoToGIFResponse>(
        "/brivanta.facade.convert.ConvertVideoService/VideoToGIF", std::move(request), QStringLiteral("视频转GIF失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<cv::GIFToVideoResponse> VideoGrpcService::gifToVideo(QString inputPath, QString outputPath,
                                                                 QString targetFormat)
{
    auto request = inputOutputRequest<cv::GIFToVideoRequest>(inputPath, outputPath);
    // Only this operation lower-cases the format: "MP4" goes out as "mp4" here, while
    // `convertVideo` sends it as given.
    request.set_target_format(targetFormat.toLower().toStdString());
    auto running = call<cv::GIFToVideoRequest, cv::GIFToVideoResponse>(
        "/brivanta.facade.convert.ConvertVideoService/GIFToVideo", std::move(request), QStringLiteral("GIF转视频失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<vd::GetVideoInfoResponse> VideoGrpcService::getVideoInfo(QString filePath)
{
    vd::GetVideoInfoRequest request;
    request.set_file_path(filePath.toStdString());
    auto running = call<vd::GetVideoInfoRequest, vd::GetVideoInfoResponse>(
        "/brivanta.facade.video.VideoInfoService/GetVideoInfo", std::move(request), QStringLiteral("获取视频信息失败: "));
    co_return co_await std::move(running);
}

namespace {
// Shared by `transcode` and `sendTranscode`, so both reach the same agent method.
constexpr const char* kTranscode = "/brivanta.facade.video.VideoTranscodeService/Transcode";
}  // namespace

// With neither bit rate given, the request holds only the two paths.
QCoro::Task<vd::TranscodeResponse> VideoGrpcService::transcode(QString inputPath, QString outputPath,
                                                               std::optional<int> videoBitrateKbps,
                                                               std::optional<int> audioBitrateKbps)
{
    auto request = inputOutputRequest<vd::TranscodeRequest>(inputPath, outputPath);
    if (videoBitrateKbps) {
        request.set_video_bitrate_kbps(*videoBitrateKbps);
    }
    if (audioBitrateKbps) {
        request.set_audio_bitrate_kbps(*audioBitrateKbps);
    }
    auto running = call<vd::TranscodeRequest, vd::TranscodeResponse>(kTranscode, std::move(request),
                                                                     QStringLiteral("视频转码失败: "));
    co_return co_await std::move(running);
}

// The request goes out exactly as received. `log` is a reference used across the wait, so it must
// live until the returned task has finished. Unlike the other operations this one is not virtual,
// so a subclass that overrides `transcode` does not intercept it.
QCoro::Task<vd::TranscodeResponse> VideoGrpcService::sendTranscode(vd::TranscodeRequest request, QString logPrefix,
                                                                   const TaggedLogger& log)
{
    auto running = callLogged<vd::TranscodeRequest, vd::TranscodeResponse>(kTranscode, std::move(request),
                                                                           std::move(logPrefix), log);
    co_return co_await std::move(running);
}

// The second number is a length, not an end: the stretch from 10 s to 15 s is passed as 10 and 5.
QCoro::Task<vd::ClipResponse> VideoGrpcService::clip(QString inputPath, QString outputPath, double startSeconds,
                                                     double durationSeconds)
{
    auto request = inputOutputRequest<vd::ClipRequest>(inputPath, outputPath);
    request.set_start_seconds(startSeconds);
    request.set_duration_seconds(durationSeconds);
    auto running = call<vd::ClipRequest, vd::ClipResponse>("/brivanta.facade.video.VideoTranscodeService/Clip",
                                                           std::move(request), QStringLiteral("视频裁剪失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<vd::SplitVideoResponse> VideoGrpcService::splitVideo(QString inputPath, QString outputDir,
                                                                 QString outputExt,
                                                                 std::vector<vd::SplitSegment> segments)
{
    vd::SplitVideoRequest request;
    request.set_input_file(inputPath.toStdString());
    request.set_output_dir(outputDir.toStdString());
    request.set_output_ext(outputExt.toStdString());
    // The list is this call's own copy, so its segments can be moved out. They keep their order,
    // and an empty list sends a request without segments.
    for (auto& segment : segments) {
        *request.add_segments() = std::move(segment);
    }
    auto running = call<vd::SplitVideoRequest, vd::SplitVideoResponse>(
        "/brivanta.facade.video.VideoTranscodeService/SplitVideo", std::move(request), QStringLiteral("分割视频失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<vd::MergeVideosResponse> VideoGrpcService::mergeVideos(QStringList inputPaths, QString outputPath)
{
    vd::MergeVideosRequest request;
    // The inputs are added in the order of the list. An empty list is not stopped here and sends a
    // request with no inputs.
    for (const QString& path : inputPaths) {
        request.add_input_files(path.toStdString());
    }
    request.set_output_file(outputPath.toStdString());
    auto running = call<vd::MergeVideosRequest, vd::MergeVideosResponse>(
        "/brivanta.facade.video.VideoTranscodeService/MergeVideos", std::move(request),
        QStringLiteral("合并视频失败: "));
    co_return co_await std::move(running);
}

// The output is a folder, not a file, so the shared input/output helper is not used.
QCoro::Task<vd::ExtractFramesResponse> VideoGrpcService::extractFrames(QString inputPath, QString outputDir,
                                                                       QString format, int fps)
{
    vd::ExtractFramesRequest request;
    request.set_input_file(inputPath.toStdString());
    request.set_output_dir(outputDir.toStdString());
    request.set_format(format.toStdString());
    request.set_fps(fps);
    auto running = call<vd::ExtractFramesRequest, vd::ExtractFramesResponse>(
        "/brivanta.facade.video.VideoFramesService/ExtractFrames", std::move(request), QStringLiteral("抽帧失败: "));
    co_return co_await std::move(running);
}

// Width and height both go out as given, unlike `videoToGIF`, where the caller has no say in the
// height.
QCoro::Task<vd::GenerateThumbnailResponse> VideoGrpcService::generateThumbnail(QString inputPath, QString outputPath,
                                                                               double atSeconds, int width, int height)
{
    auto request = inputOutputRequest<vd::GenerateThumbnailRequest>(inputPath, outputPath);
    request.set_at_seconds(atSeconds);
    request.set_width(width);
    request.set_height(height);
    auto running = call<vd::GenerateThumbnailRequest, vd::GenerateThumbnailResponse>(
        "/brivanta.facade.video.VideoFramesService/GenerateThumbnail", std::move(request),
        QStringLiteral("生成缩略图失败: "));
    co_return co_await std::move(running);
}

}  // namespace tolvane
