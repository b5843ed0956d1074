#pragma once

// The video facade and the convert facade's audio, video and GIF conversions: each call builds
// its request, waits up to 600 s and returns the reply as received (a reply with `success` false
// is returned, not thrown). A transport failure is logged with the operation's prefix and thrown
// as its public failure.
//
//   auto reply = co_await VideoGrpcService::instance().convertVideo(in, out, "mp4", {.crf = 14});

#include "core/services/base_grpc_service.h"

#include "brivanta/facade/convert/convert_audio.pb.h"
#include "brivanta/facade/convert/convert_video.pb.h"
#include "brivanta/facade/video/video_frames.pb.h"
#include "brivanta/facade/video/video_info.pb.h"
#include "brivanta/facade/video/video_transcode.pb.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace tolvane {

class TaggedLogger;

struct AudioConvertOptions {
    std::optional<int> sampleRateHz;
    std::optional<int> channels;
    bool normalizeVolume = false;
};

struct VideoConvertOptions {
    std::optional<int> bitrateKbps;
    std::optional<int> crf;
    bool copyStreams = false;
    bool stripMetadata = false;
};

struct VideoToGifOptions {
    double startSeconds = 0;
    int colors = 256;
    int loopCount = 0;
    bool optimizePalette = true;
};

class VideoGrpcService : public BaseGrpcService {
public:
    static constexpr std::chrono::seconds kCallTimeout{600};

    explicit VideoGrpcService(const ChannelProvider& channels) : BaseGrpcService(channels), channels_(channels) {}
    static VideoGrpcService& instance();

    bool isChannelAvailable() const { return channels_.currentChannel() != nullptr; }

    virtual QCoro::Task<brivanta::facade::convert::ConvertAudioResponse> convertAudio(
        QString audioCodec, std::optional<int> bitrateKbps, QString inputPath, QString outputPath, bool stripMetadata,
        QString targetFormat, AudioConvertOptions options = {});
    virtual QCoro::Task<brivanta::facade::convert::ConvertVideoResponse> convertVideo(
        QString inputPath, QString outputPath, QString targetFormat, VideoConvertOptions options = {});
    virtual QCoro::Task<brivanta::facade::convert::VideoToGIFResponse> videoToGIF(
        int fps, QString inputPath, QString outputPath, int width, double durationSeconds, VideoToGifOptions options = {});
    virtual QCoro::Task<brivanta::facade::convert::GIFToVideoResponse> gifToVideo(QString inputPath, QString outputPath,
                                                                                QString targetFormat);
    virtual QCoro::Task<brivanta::facade::video::GetVideoInfoResponse> getVideoInfo(QString filePath);

    // The plain re-encode: each bit rate only when given.
    virtual QCoro::Task<brivanta::facade::video::TranscodeResponse> transcode(
        QString inputPath, QString outputPath, std::optional<int> videoBitrateKbps = std::nullopt,
        std::optional<int> audioBitrateKbps = std::nullopt);
    virtual QCoro::Task<brivanta::facade::video::ClipResponse> clip(QString inputPath, QString outputPath,
                                                                    double startSeconds, double durationSeconds);
    virtual QCoro::Task<brivanta::facade::video::SplitVideoResponse> splitVideo(
        QString inputPath, QString outputDir, QString outputExt,
        std::vector<brivanta::facade::video::SplitSegment> segments);
    virtual QCoro::Task<brivanta::facade::video::MergeVideosResponse> mergeVideos(QStringList inputPaths,
                                                                                  QString outputPath);
    virtual QCoro::Task<brivanta::facade::video::ExtractFramesResponse> extractFrames(QString inputPath,
                                                                                      QString outputDir,
                                                                                      QString format, int fps);
    virtual QCoro::Task<brivanta::facade::video::GenerateThumbnailResponse> generateThumbnail(
        QString inputPath, QString outputPath, double atSeconds, int width, int height);

    // One Transcode call as built by an edit operation; a transport failure is logged on `log`
    // with `logPrefix` and thrown.
    QCoro::Task<brivanta::facade::video::TranscodeResponse> sendTranscode(
        brivanta::facade::video::TranscodeRequest request, QString logPrefix, const TaggedLogger& log);

protected:
    QString serviceName() const override { return QStringLiteral("VideoGrpcService"); }

private:
    template <class Request, class Response>
    QCoro::Task<Response> call(const char* method, Request request, QString logPrefix);
    template <class Request, class Response>
    QCoro::Task<Response> callLogged(const char* method, Request request, QString logPrefix, const TaggedLogger& log);

    const ChannelProvider& channels_;
};

}  // namespace tolvane
