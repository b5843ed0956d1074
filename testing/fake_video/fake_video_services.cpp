#include "testing/fake_video/fake_video_services.h"

#include "testing/fake_convert/fake_convert_services.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace tolvane::test {

namespace {

std::string extensionOf(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).suffix().toStdString();
}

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
    for (int n = 1; n <= count; ++n) {
        const QString name = QStringLiteral("%1_%2.%3").arg(stem).arg(n, 3, 10, QLatin1Char('0')).arg(QString::fromStdString(ext));
        const std::string path = QDir(QString::fromStdString(folder)).filePath(name).toStdString();
        if (!writeDemoOutput(input, path, ext)) {
            return {};
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace

void FakeVideoServices::addTo(FakeNodeAgentServer& server)
{
    server.addService(&frames);
    server.addService(&transcode);
}

void FakeVideoServices::serveDemo()
{
    transcode.transcode.answerWith([](const auto& request, auto* response) {
        return writeOne(request.input_file(), request.output_file(), response);
    });
    transcode.clip.answerWith([](const auto& request, auto* response) {
        return writeOne(request.input_file(), request.output_file(), response);
    });
    transcode.mergeVideos.answerWith([](const auto& request, auto* response) {
        const std::string first = request.input_files().empty() ? std::string() : request.input_files(0);
        return writeOne(first, request.output_file(), response);
    });
    transcode.splitVideo.answerWith([](const auto& request, auto* response) {
        const QString stem = QFileInfo(QString::fromStdString(request.input_file())).completeBaseName() +
                             QStringLiteral("_part");
        const auto written = writeNumbered(request.input_file(), request.output_dir(), stem, request.output_ext(),
                                           request.segments_size());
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
