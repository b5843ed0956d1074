/*
 * Wraps VideoGrpcService in one typed method per video edit, so callers need not build a protobuf
 * request themselves. The public methods take paths and plain values, and the private send()
 * carries the finished request to the service. The class holds no per-call state, so one object
 * can serve many edits, and a temporary is enough for a single awaited one.
 */
#pragma once

// One Transcode call per video edit: each fills the two paths and exactly one option group with
// its fixed values, and returns the reply as received. A transport failure is logged on the
// "VideoGrpcOps" logger with the edit's prefix and thrown.
//
//   auto reply = co_await VideoGrpcServiceOps(VideoGrpcService::instance()).transcodeCompress(in, out);

#include "core/tool_facades/video_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

class VideoGrpcServiceOps {
public:
    using Response = brivanta::facade::video::TranscodeResponse;
    using FilterType = brivanta::facade::video::VideoFilterParams_FilterType;

    // A constant rate factor: a higher number means a smaller file and lower quality.
    static constexpr int kCompressCrf = 28;
    // Used by transcodeAddBGM() only; transcodeAdjustVolume() takes its volume from the caller.
    static constexpr double kBackgroundMusicVolume = 0.5;
    // The inset is 320 by 240, a 4:3 frame whatever the shape of the inset video.
    static constexpr int kPipWidth = 320;
    static constexpr int kPipHeight = 240;

    // The service is borrowed, not owned, and must outlive this object.
    explicit VideoGrpcServiceOps(VideoGrpcService& service) : service_(service) {}

    QCoro::Task<Response> transcodeCrop(QString in, QString out, int x, int y, int width, int height);
    QCoro::Task<Response> transcodeRotateFlip(QString in, QString out, int angle, bool flipHorizontal,
                                              bool flipVertical);
    QCoro::Task<Response> transcodeSpeed(QString in, QString out, double speed);
    QCoro::Task<Response> transcodeVideoFilter(QString in, QString out, FilterType filter);
    QCoro::Task<Response> transcodeColorAdjust(QString in, QString out, double brightness, double contrast,
                                               double saturation);
    QCoro::Task<Response> transcodeTextWatermark(QString in, QString out, QString text, int x, int y, int fontSize);
    QCoro::Task<Response> transcodeImageWatermark(QString in, QString out, QString imagePath, int x, int y);
    QCoro::Task<Response> transcodePip(QString in, QString out, QString insetVideoPath, int x, int y);
    QCoro::Task<Response> transcodeCompress(QString in, QString out);
    QCoro::Task<Response> transcodeDenoise(QString in, QString out);
    QCoro::Task<Response> transcodeAddBGM(QString in, QString out, QString musicPath);
    QCoro::Task<Response> transcodeAdjustVolume(QString in, QString out, double volume);
    QCoro::Task<Response> transcodeRemoveAudio(QString in, QString out);
    QCoro::Task<Response> transcodeReplaceAudio(QString in, QString out, QString audioPath);
    QCoro::Task<Response> transcodeExtractAudio(QString in, QString out);
    QCoro::Task<Response> transcodeAddSubtitle(QString in, QString out, bool burn, QString subtitlePath);
    QCoro::Task<Response> transcodeExtractSubtitle(QString in, QString out);
    QCoro::Task<Response> transcodeReverse(QString in, QString out);
    // Trailing arguments may be left out, but to change the frame rate alone the two before it are
    // passed empty: transcodeResize(in, out, std::nullopt, std::nullopt, 30).
    QCoro::Task<Response> transcodeResize(QString in, QString out, std::optional<int> width = std::nullopt,
                                          std::optional<int> height = std::nullopt,
                                          std::optional<int> fps = std::nullopt);

private:
    QCoro::Task<Response> send(brivanta::facade::video::TranscodeRequest request, QString logPrefix);

    VideoGrpcService& service_;
};

}  // namespace tolvane
