/*
 * Offers the video and audio conversions and the video info query as coroutines over unary gRPC
 * calls. Each public method copies its arguments into a request message and passes it to call()
 * with the method's path and a log prefix. call() applies the timeout, waits for the response, and
 * logs a public failure before passing it on. The methods do not check paths, formats or numbers
 * themselves, and failures reach the caller as exceptions.
 */
#include "features/video/data/video_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"
#include "core/log/tagged_logger.h"

namespace tolvane {

namespace cv = brivanta::facade::convert;
namespace vd = brivanta::facade::video;

namespace {

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("VideoGrpc"));
    return log;
}

}  // namespace

VideoGrpcService& VideoGrpcService::instance()
{
    // Built on the first call and shared by all callers; C++ makes that first initialisation
    // happen once even with several threads.
    static VideoGrpcService service(NodeAgentConnector::instance());
    return service;
}

// The request and prefix are taken by value so that they live in the coroutine's frame across the
// wait; references could dangle by then. `method` is only a pointer, so it has to outlive the
// call, as the string literals used below do. Response cannot be deduced from the arguments, so
// callers name both types.
template <class Request, class Response>
QCoro::Task<Response> VideoGrpcService::call(const char* method, Request request, QString logPrefix)
{
    try {
        auto running = callUnary<Request, Response>(method, std::move(request), createCallOptions(kCallTimeout));
        // Awaited inside the try, so that a failure arriving after the suspension is caught below
        // as well.
        Response response = co_await std::move(running);
        co_return response;
    } catch (const GrpcPublicFailure& failure) {
        logger().e(logPrefix + failure.safeFallbackMessage());
        // Rethrows the same exception, so the caller still has to handle it. Exceptions of other
        // types pass through without a log entry here.
        throw;
    }
}

QCoro::Task<cv::ConvertAudioResponse> VideoGrpcService::convertAudio(QString audioCodec, std::optional<int> bitrateKbps,
                                                                     QString inputPath, QString outputPath,
                                                                     bool stripMetadata, QString targetFormat,
                                                                     AudioConvertOptions options)
{
    cv::ConvertAudioRequest request;
    // toStdString() yields UTF-8, the encoding that protobuf string fields require, so paths with
    // non-ASCII characters survive.
    request.set_input_file(inputPath.toStdString());
    request.set_output_file(outputPath.toStdString());
    request.set_target_format(targetFormat.toStdString());
    request.set_audio_codec(audioCodec.toStdString());
    request.set_normalize_volume(options.normalizeVolume);
    request.set_strip_metadata(stripMetadata);
    // Tests whether a value is present, not what it is: a bitrate of 0 would be sent, while an
    // empty optional leaves the field untouched.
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

QCoro::Task<cv::ConvertVideoResponse> VideoGrpcService::convertVideo(QString inputPath, QString outputPath,
                                                                     QString targetFormat, VideoConvertOptions options)
{
    cv::ConvertVideoRequest request;
    request.set_input_file(inputPath.toStdString());
    request.set_output_file(outputPath.toStdString());
    request.set_target_format(targetFormat.toStdString());
    // Sent independently of the bitrate and CRF below; a caller that sets all three sends all
    // three.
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

QCoro::Task<cv::VideoToGIFResponse> VideoGrpcService::videoToGIF(int fps, QString inputPath, QString outputPath,
                                                                 int width, double durationSeconds,
                                                                 VideoToGifOptions options)
{
    cv::VideoToGIFRequest request;
    request.set_input_file(inputPath.toStdString());
    request.set_output_file(outputPath.toStdString());
    request.set_fps(fps);
    request.set_width(width);
    // Height is not a parameter: every request carries 0, and width is the only dimension a caller
    // can choose.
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
    cv::GIFToVideoRequest request;
    request.set_input_file(inputPath.toStdString());
    request.set_output_file(outputPath.toStdString());
    // Lower-cased only here: "MP4" is sent as "mp4", while convertVideo() and convertAudio() send
    // the format as given.
    request.set_target_format(targetFormat.toLower().toStdString());
    auto running = call<cv::GIFToVideoRequest, cv::GIFToVideoResponse>(
        "/brivanta.facade.convert.ConvertVideoService/GIFToVideo", std::move(request), QStringLiteral("GIF转视频失败: "));
    co_return co_await std::move(running);
}

QCoro::Task<vd::GetVideoInfoResponse> VideoGrpcService::getVideoInfo(QString filePath)
{
    vd::GetVideoInfoRequest request;
    request.set_file_path(filePath.toStdString());
    // Goes to the video info service rather than a conversion service, but shares the same timeout
    // and failure handling.
    auto running = call<vd::GetVideoInfoRequest, vd::GetVideoInfoResponse>(
        "/brivanta.facade.video.VideoInfoService/GetVideoInfo", std::move(request), QStringLiteral("获取视频信息失败: "));
    co_return co_await std::move(running);
}

}  // namespace tolvane
