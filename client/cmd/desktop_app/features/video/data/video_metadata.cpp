/*
 * Gathers what is known of a video file into a VideoMetadata and turns its fields into display
 * labels. load() measures the file on a worker, asks the service, and gives both results to
 * fromReply(), which also works without a reply. An optional field that neither source supplied
 * stays empty, and so does a label built from it.
 */
#include "features/video/data/video_metadata.h"

#include "core/async/run_on_worker.h"
#include "core/labels/format_utils.h"
#include "features/video/domain/video_format_utils.h"

#include <QFileInfo>

namespace tolvane {

namespace vd = brivanta::facade::video;

namespace {

QString formatOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Only the file name is searched, so a dot in a folder name does not count: "/v1.2/clip" gives
    // "", "a.b.mp4" gives "MP4".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

}  // namespace

std::optional<QString> VideoMetadata::fileSizeLabel() const
{
    if (!fileSize) {
        return std::nullopt;
    }
    return video_tools::formatFileSize(*fileSize);
}

std::optional<QString> VideoMetadata::durationLabel() const
{
    if (!duration) {
        return std::nullopt;
    }
    return video_tools::formatDuration(*duration);
}

std::optional<QString> VideoMetadata::fpsLabel() const
{
    if (!fps) {
        return std::nullopt;
    }
    return formatFixed(*fps, 1) + QStringLiteral(" fps");
}

std::optional<QString> VideoMetadata::resolutionLabel() const
{
    // One known side is not enough for a label.
    if (!width || !height) {
        return std::nullopt;
    }
    return QString::number(*width) + QStringLiteral("×") + QString::number(*height);
}

VideoMetadata VideoMetadata::fromReply(const QString& path, const vd::GetVideoInfoResponse* reply,
                                       std::optional<qint64> localSize)
{
    VideoMetadata meta;
    meta.format = formatOf(path);
    meta.fileSize = localSize;
    // The null test comes first because load() passes no reply when the call threw.
    if (!reply || !reply->success() || !reply->has_info()) {
        return meta;
    }
    const vd::VideoInfo& info = reply->info();
    if (info.has_duration()) {
        // Whole microseconds; the integer division drops the rest. 12 s and 345678901 ns become
        // 12000000 + 345678 = 12345678.
        meta.duration = std::chrono::microseconds(info.duration().seconds() * 1000000 + info.duration().nanos() / 1000);
    }
    if (info.has_file_size()) {
        // The service's size replaces the local one, which stays when the reply has none.
        meta.fileSize = info.file_size();
    }
    if (info.has_video()) {
        const vd::VideoStreamInfo& video = info.video();
        if (video.has_width()) {
            meta.width = video.width();
        }
        if (video.has_height()) {
            meta.height = video.height();
        }
        if (video.has_fps()) {
            meta.fps = video.fps();
        }
        if (video.has_codec()) {
            meta.codec = QString::fromStdString(video.codec()).toUpper();
        }
    }
    return meta;
}

QCoro::Task<VideoMetadata> VideoMetadata::load(VideoGrpcService& service, QString path)
{
    // Even a stat may wait on a slow or sleeping disk: off the UI thread.
    QCoro::Task<std::optional<qint64>> sizing = runOnWorker([path]() -> std::optional<qint64> {
        const QFileInfo file(path);
        // A missing path or a folder gives no size, which differs from 0 for an empty file.
        return file.isFile() ? std::optional<qint64>(file.size()) : std::nullopt;
    });
    // The size must be in hand before the service is asked, because the catch block below needs it
    // and C++ allows no co_await there.
    const std::optional<qint64> localSize = co_await std::move(sizing);
    try {
        auto running = service.getVideoInfo(path);
        const vd::GetVideoInfoResponse reply = co_await std::move(running);
        co_return fromReply(path, &reply, localSize);
    } catch (...) {
        // The service has logged a transport failure; a page that needs more than the name
        // and the size says so itself.
        co_return fromReply(path, nullptr, localSize);
    }
}

}  // namespace tolvane
