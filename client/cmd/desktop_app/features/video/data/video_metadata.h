#pragma once

// What a video page knows of its file: the node agent's description where it answers, the file
// length and the format from the name in any case. Loading never fails.
//
//   VideoMetadata meta = co_await VideoMetadata::load(VideoGrpcService::instance(), path);
//   if (!meta.duration) refuse();

#include "core/tool_facades/video_grpc_service.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace tolvane {

struct VideoMetadata {
    std::optional<std::chrono::microseconds> duration;
    std::optional<qint64> fileSize;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<double> fps;
    std::optional<QString> codec;  // upper case
    QString format;                // the extension in upper case, "" without one

    std::optional<QString> fileSizeLabel() const;
    std::optional<QString> durationLabel() const;
    std::optional<QString> fpsLabel() const;         // "30.0 fps"
    std::optional<QString> resolutionLabel() const;  // "1920×1080"

    // The reply as GetVideoInfo gave it, with the local length as the fallback size.
    static VideoMetadata fromReply(const QString& path, const brivanta::facade::video::GetVideoInfoResponse* reply,
                                   std::optional<qint64> localSize);
    static QCoro::Task<VideoMetadata> load(VideoGrpcService& service, QString path);
};

}  // namespace tolvane
