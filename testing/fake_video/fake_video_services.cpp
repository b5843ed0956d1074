#include "testing/fake_video/fake_video_services.h"

#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/fake_convert_services.h"
#include "testing/fake_video/transcode_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <vector>

namespace tolvane::test {

namespace {

// The part after the last dot, without the dot: "a/clip.tar.gz" gives "gz", and a name without a
// dot gives an empty string.
std::string extensionOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).suffix().toStdString();
}

// Makes one output from one input, with the kind of file taken from the output's extension. The
// output path is set in the response only on success.
template <class Response>
grpc::Status writeOne(const std::string& input, const std::string& output, Response* response)
{
    if (!writeDemoOutput(input, output, extensionOf(output))) {
        response->set_success(false);
        response->mutable_error()->set_message("cannot write the output");
        return grpc::Status::OK;
    }
    response->set_success(true);
    response->set_output_file(output);
    return grpc::Status::OK;
}

// Writes `count` files named `<stem>_<n>.<ext>` into `folder`; their paths, or none when one fails.
std::vector<std::string> writeNumbered(const std::string& input, const std::string& folder, const QString& stem,
                                       const std::string& ext, int count)
{
    std::vector<std::string> written;
    QDir().mkpath(QString::fromStdString(folder));
    // Counts from 1 and pads to three digits, so "frame" and "png" give frame_001.png,
    // frame_002.png and so on, which sort in order by name.
    for (int n = 1; n <= count; ++n) {
        const QString name = QStringLiteral("%1_%2.%3").arg(stem).arg(n, 3, 10, QLatin1Char('0')).arg(QString::fromStdString(ext));
        const std::string path = QDir(QString::fromStdString(folder)).filePath(name).toStdString();
        // Files written before the failure stay on disk, though the caller is told of none. A
        // count of zero also returns an empty list, so callers must tell the two apart.
        if (!writeDemoOutput(input, path, ext)) {
            return {};
        }
        written.push_back(path);
    }
    return written;
}

// Turns the outcome of a single ffmpeg run into a reply; a failure carries the run's own error
// text.
template <class Response>
grpc::Status answer(const MediaOutcome& done, const std::string& output, Response* response)
{
    response->set_success(done.ok);
    if (done.ok)
        response->set_output_file(output);
    else
        response->mutable_error()->set_message(done.error);
    return grpc::Status::OK;
}

// One ffmpeg run: the arguments up to the output, and the output path, which runMedia takes
// separately.
struct MediaJob {
    std::vector<std::string> arguments;
    std::string output;
};

// Runs the jobs in order; the reply names every file made, or the first failure.
template <class Response, class Add>
grpc::Status answerEach(const std::vector<MediaJob>& jobs, Response* response, Add addFile)
{
    for (const MediaJob& job : jobs) {
        const MediaOutcome done = runMedia(job.arguments, job.output);
        // The first failure ends the loop, so later jobs never run. Names added for earlier jobs
        // stay in the response next to the error.
        if (!done.ok) {
            response->set_success(false);
            response->mutable_error()->set_message(done.error);
            return grpc::Status::OK;
        }
        addFile(job.output);
    }
    response->set_success(true);
    return grpc::Status::OK;
}

// A request the demo does not make, or makes not with these values; a value out of range is
// marked as such, as the node agent does.
grpc::Status refuse(const TranscodePlan& plan, vdo::TranscodeResponse* response)
{
    // Expects a plan that was refused, as its refusal text becomes the message the client sees.
    response->set_success(false);
    response->mutable_error()->set_message(plan.refusal);
    if (plan.badValue)
        response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_PARAMETER);
    return grpc::Status::OK;
}

}  // namespace

// Each handler translates its request into ffmpeg arguments, runs them through runMedia and
// answers with the outcome. Edits that make several files collect their jobs first and leave the
// running to answerEach.
void FakeVideoServices::serveRealMedia()
{
    transcode.transcode.answerWith([](const auto& request, auto* response) {
        // The request is judged before anything runs, so a refused edit starts no ffmpeg and
        // leaves no output.
        const TranscodePlan plan = planTranscode(request);
        if (plan.refused())
            return refuse(plan, response);
        return answer(runMedia(plan.arguments, request.output_file()), request.output_file(), response);
    });
    transcode.clip.answerWith([](const auto& request, auto* response) {
        // Placed before "-i", both options apply to the input: ffmpeg seeks to the start and reads
        // only the duration asked for.
        return answer(runMedia({"-ss", ffmpegSeconds(request.start_seconds()), "-t", ffmpegSeconds(request.duration_seconds()),
                                   "-i", request.input_file()},
                          request.output_file()),
            request.output_file(), response);
    });
    transcode.mergeVideos.answerWith([](const auto& request, auto* response) {
        // The concat demuxer reads the parts from a list beside the output.
        const QString list = QFileInfo(QString::fromStdString(request.output_file())).dir().filePath(QStringLiteral(".merge-list.txt"));
        // The list is written before ffmpeg runs, so the output's folder has to exist by now.
        QDir().mkpath(QFileInfo(list).path());
        QFile listFile(list);
        // Emptiness is tested first, so a request without parts creates no list file.
        if (request.input_files().empty() || !listFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return answer({false, "nothing to merge"}, request.output_file(), response);
        for (const std::string& part : request.input_files()) {
            QString quoted = QString::fromStdString(part);
            // Inside the list's single quotes a quote has to be closed, escaped and reopened:
            // it's.mp4 is written as 'it'\''s.mp4'.
            quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
            listFile.write((QStringLiteral("file '") + quoted + QStringLiteral("'\n")).toUtf8());
        }
        // Closing flushes the list; ffmpeg, a separate process, could otherwise read it half
        // written.
        listFile.close();
        // "-safe 0" is needed because the concat demuxer by default rejects absolute paths and
        // unusual characters in names.
        const MediaOutcome done = runMedia({"-f", "concat", "-safe", "0", "-i", list.toStdString()}, request.output_file());
        // Removed whether or not the merge worked, before the reply goes out.
        QFile::remove(list);
        return answer(done, request.output_file(), response);
    });
    transcode.splitVideo.answerWith([](const auto& request, auto* response) {
        // Drops only the last extension: "trip.day1.mp4" gives "trip.day1_part", and the first
        // piece is then trip.day1_part_001 with the requested extension.
        const QString stem = QFileInfo(QString::fromStdString(request.input_file())).completeBaseName() + QStringLiteral("_part");
        std::vector<MediaJob> jobs;
        for (const auto& segment : request.segments()) {
            // The number comes from the jobs collected so far, so it starts at 1 and follows the
            // order of the segments in the request.
            const QString name = QStringLiteral("%1_%2.%3").arg(stem).arg(int(jobs.size()) + 1, 3, 10, QLatin1Char('0'))
                                     .arg(QString::fromStdString(request.output_ext()));
            jobs.push_back({{"-ss", ffmpegSeconds(segment.start_seconds()), "-t", ffmpegSeconds(segment.duration_seconds()), "-i",
                                request.input_file()},
                QDir(QString::fromStdString(request.output_dir())).filePath(name).toStdString()});
        }
        return answerEach(jobs, response, [response](const std::string& path) { response->add_output_files(path); });
    });
    // The first three frames at the rate asked for.
    frames.extractFrames.answerWith([](const auto& request, auto* response) {
        // Seconds between frames: at 2 fps the step is 0.5 and the frames are taken at 0, 0.5 and
        // 1 second. A rate of zero or less falls back to one frame a second, which also avoids
        // dividing by zero.
        const double step = request.fps() > 0 ? 1.0 / request.fps() : 1.0;
        std::vector<MediaJob> jobs;
        for (int n = 1; n <= 3; ++n) {
            const QString name = QStringLiteral("frame_%1.%2").arg(n, 3, 10, QLatin1Char('0')).arg(QString::fromStdString(request.format()));
            // "-frames:v 1" follows the input and so limits the output to a single picture per
            // run.
            jobs.push_back({{"-ss", ffmpegSeconds(step * (n - 1)), "-i", request.input_file(), "-frames:v", "1"},
                QDir(QString::fromStdString(request.output_dir())).filePath(name).toStdString()});
        }
        return answerEach(jobs, response, [response](const std::string& path) { response->add_frame_files(path); });
    });
    frames.generateThumbnail.answerWith([](const auto& request, auto* response) {
        std::vector<std::string> arguments{"-ss", ffmpegSeconds(request.at_seconds()), "-i", request.input_file(), "-frames:v", "1"};
        // With neither side given the picture keeps its size. With one given, -2 lets ffmpeg work
        // out the other from the aspect ratio, rounded to an even number: width 320 alone gives
        // "scale=320:-2".
        if (request.width() > 0 || request.height() > 0)
            arguments.insert(arguments.end(), {"-vf", "scale=" + std::to_string(request.width() > 0 ? request.width() : -2) + ":"
                + std::to_string(request.height() > 0 ? request.height() : -2)});
        return answer(runMedia(arguments, request.output_file()), request.output_file(), response);
    });
}

// The server receives pointers to members of this struct, so the struct must stay alive and in
// place while the server uses them.
void FakeVideoServices::addTo(FakeNodeAgentServer& server)
{
    server.addService(&frames);
    server.addService(&transcode);
}

void FakeVideoServices::serveDemo()
{
    // The flag is read here, once; changing it later does not alter the handlers already
    // installed. The return keeps the simple answers below from replacing the ffmpeg ones.
    if (realMedia) {
        serveRealMedia();
        return;
    }
    transcode.transcode.answerWith([](const auto& request, auto* response) {
        return writeOne(request.input_file(), request.output_file(), response);
    });
    transcode.clip.answerWith([](const auto& request, auto* response) {
        return writeOne(request.input_file(), request.output_file(), response);
    });
    transcode.mergeVideos.answerWith([](const auto& request, auto* response) {
        // The first part stands in for the whole merge. The check keeps an empty list from being
        // indexed, and an empty path is passed on instead.
        const std::string first = request.input_files().empty() ? std::string() : request.input_files(0);
        return writeOne(first, request.output_file(), response);
    });
    transcode.splitVideo.answerWith([](const auto& request, auto* response) {
        const QString stem = QFileInfo(QString::fromStdString(request.input_file())).completeBaseName() +
                             QStringLiteral("_part");
        const auto written = writeNumbered(request.input_file(), request.output_dir(), stem, request.output_ext(),
                                           request.segments_size());
        // An empty result means a failed write unless no segments were asked for, in which case
        // making nothing counts as success.
        response->set_success(!written.empty() || request.segments_size() == 0);
        if (!response->success()) {
            response->mutable_error()->set_message("cannot write the pieces");
        }
        for (const auto& path : written) {
            response->add_output_files(path);
        }
        return grpc::Status::OK;
    });
    // Three frames at whatever rate was asked for.
    frames.extractFrames.answerWith([](const auto& request, auto* response) {
        const auto written = writeNumbered(request.input_file(), request.output_dir(), QStringLiteral("frame"),
                                           request.format(), 3);
        // Three files are always asked for here, so an empty list can only mean that a write
        // failed.
        response->set_success(!written.empty());
        if (written.empty()) {
            response->mutable_error()->set_message("cannot write the frames");
        }
        for (const auto& path : written) {
            response->add_frame_files(path);
        }
        return grpc::Status::OK;
    });
    frames.generateThumbnail.answerWith([](const auto& request, auto* response) {
        return writeOne(request.input_file(), request.output_file(), response);
    });
}

}  // namespace tolvane::test
