#include "testing/fake_convert/fake_convert_services.h"

#include "testing/fake_convert/convert_plan.h"
#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/media_facts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>

#include <cmath>
#include <optional>

namespace tolvane::test {

namespace {

// Callers name Request and Response, since a lambda passed for `format` does not let the compiler
// deduce them; Call is deduced. `format` is captured by value because the installed answer runs
// long after this function has returned.
template <class Request, class Response, class Call>
void serveWriting(Call& call, std::function<std::string(const Request&)> format)
{
    call.answerWith([format](const Request& request, Response* response) {
        if (!writeDemoOutput(request.input_file(), request.output_file(), format(request))) {
            response->set_success(false);
            response->mutable_error()->set_message("cannot write the output");
            return grpc::Status::OK;
        }
        response->set_success(true);
        response->set_output_file(request.output_file());
        return grpc::Status::OK;
    });
}

// Made as the request asks (`plan`), by ffmpeg when `real` is set, else as the small stand-in
// file; a value out of range is refused either way and writes nothing.
template <class Request, class Response, class Call>
void servePlanned(Call& call, bool real, ConvertPlan (*plan)(const Request&), std::function<std::string(const Request&)> format)
{
    call.answerWith([real, plan, format](const Request& request, Response* response) {
        // Planned even when `real` is false, so tests without ffmpeg see the same refusals as a
        // real run.
        const ConvertPlan planned = plan(request);
        if (planned.refused()) {
            response->set_success(false);
            response->mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INVALID_PARAMETER);
            response->mutable_error()->set_message(planned.refusal);
            return grpc::Status::OK;
        }
        const MediaOutcome done = real ? runMedia(planned.arguments, request.output_file())
            : MediaOutcome{writeDemoOutput(request.input_file(), request.output_file(), format(request)), "cannot write the output"};
        response->set_success(done.ok);
        if (done.ok) {
            response->set_output_file(request.output_file());
            return grpc::Status::OK;
        }
        // The plan's own reason only for an input that is there to be read.
        const bool readable = QFileInfo(QString::fromStdString(request.input_file())).isFile();
        response->mutable_error()->set_message(real && readable && !planned.whenFailed.empty() ? planned.whenFailed : done.error);
        return grpc::Status::OK;
    });
}

namespace vdo = brivanta::facade::video;

// What ffprobe read of the file itself.
void describe(const MediaFacts& facts, vdo::VideoInfo* info)
{
    // Rounded to whole nanoseconds before the split, so the nanos part stays below one second:
    // 1.9999999999 s becomes 2000000000 and then 2 s and 0 ns. Rounding the fraction by itself
    // would give 1 s and 1000000000 ns, which a Duration does not allow.
    const auto nanos = std::llround(facts.seconds * 1e9);
    info->mutable_duration()->set_seconds(nanos / 1000000000);
    info->mutable_duration()->set_nanos(int(nanos % 1000000000));
    // mutable_video() creates the record by being called, so it must stay inside this test; a file
    // with sound alone then has no video record. The audio part below works the same way.
    if (facts.hasPicture) {
        info->mutable_video()->set_codec(facts.videoCodec);
        info->mutable_video()->set_width(facts.width);
        info->mutable_video()->set_height(facts.height);
        info->mutable_video()->set_fps(float(facts.fps));
        info->mutable_video()->set_bitrate(facts.videoBitrate);
    }
    if (facts.sound) {
        info->mutable_audio()->set_codec(facts.sound->codec);
        info->mutable_audio()->set_channels(facts.sound->channels);
        info->mutable_audio()->set_sample_rate(facts.sound->sampleRate);
        info->mutable_audio()->set_bitrate(facts.sound->bitrate);
    }
}

// For inputs that are no media (and tests that do not run ffprobe): every video lasts twelve and
// a half seconds, in 1280 × 720 at 30 frames per second.
void describeSample(vdo::VideoInfo* info)
{
    info->mutable_duration()->set_seconds(12);
    info->mutable_duration()->set_nanos(500000000);
    info->mutable_video()->set_codec("h264");
    info->mutable_video()->set_width(1280);
    info->mutable_video()->set_height(720);
    info->mutable_video()->set_fps(30);
    info->mutable_video()->set_bitrate(2500000);
    info->mutable_audio()->set_codec("aac");
    info->mutable_audio()->set_channels(2);
    info->mutable_audio()->set_sample_rate(48000);
    info->mutable_audio()->set_bitrate(128000);
}

}  // namespace

// An input that Qt can read as an image is really converted when Qt can also write the format;
// anything else gets a line of text naming the format. The result says whether something was
// written.
bool writeDemoOutput(const std::string& input, const std::string& output, const std::string& format)
{
    const QString target = QString::fromStdString(output);
    // The result is not looked at: if the folder cannot be made, the save or open below fails and
    // is reported.
    QDir().mkpath(QFileInfo(target).path());
    // Qt lists its image formats in lower case, so "PNG" would not be found as sent.
    const QByteArray kind = QByteArray::fromStdString(format).toLower();
    QImage image(QString::fromStdString(input));
    if (!image.isNull() && QImageWriter::supportedImageFormats().contains(kind)) {
        // The format is given by name, so it decides the coding even when the output's extension
        // says something else.
        return image.save(target, kind.constData());
    }
    QFile file(target);
    // NewOnly makes the open fail when the target exists, so the text never replaces a file and
    // the caller answers "cannot write the output". The image branch above does replace an
    // existing file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    return file.write("demo output: " + kind + "\n") > 0;
}

// The server is given the addresses of members, so this object has to stay alive while the server
// uses them.
void FakeConvertServices::addTo(FakeNodeAgentServer& server)
{
    server.addService(&image);
    server.addService(&document);
    server.addService(&audio);
    server.addService(&video);
    server.addService(&videoInfo);
}

void FakeConvertServices::serveDemo()
{
    serveWriting<cvt::ConvertImageRequest, cvt::ConvertImageResponse>(
        image.convertImage, [](const auto& r) { return r.target_format(); });
    serveWriting<cvt::ConvertHEICRequest, cvt::ConvertHEICResponse>(
        image.convertHEIC, [](const auto& r) { return r.target_format(); });
    // SVG and ICO requests have a fixed result, so their format is a constant and not read from
    // the request.
    serveWriting<cvt::ConvertSVGRequest, cvt::ConvertSVGResponse>(image.convertSVG,
                                                                 [](const auto&) { return std::string("png"); });
    serveWriting<cvt::ConvertToICORequest, cvt::ConvertToICOResponse>(image.convertToICO,
                                                                     [](const auto&) { return std::string("ico"); });
    serveWriting<cvt::ConvertDocumentRequest, cvt::ConvertDocumentResponse>(
        document.convertDocument, [](const auto& r) { return r.target_format(); });
    servePlanned<cvt::ConvertAudioRequest, cvt::ConvertAudioResponse>(
        audio.convertAudio, realMedia, planConvertAudio, [](const auto& r) { return r.target_format(); });
    servePlanned<cvt::ConvertVideoRequest, cvt::ConvertVideoResponse>(
        video.convertVideo, realMedia, planConvertVideo, [](const auto& r) { return r.target_format(); });
    servePlanned<cvt::VideoToGIFRequest, cvt::VideoToGIFResponse>(
        video.videoToGIF, realMedia, planVideoToGif, [](const auto&) { return std::string("gif"); });
    servePlanned<cvt::GIFToVideoRequest, cvt::GIFToVideoResponse>(
        video.gifToVideo, realMedia, planGifToVideo, [](const auto& r) { return r.target_format(); });
    // The flag is copied under a new name because a member cannot be captured by value directly;
    // capturing `this` would tie the answer to this object's lifetime.
    videoInfo.getVideoInfo.answerWith([real = realMedia](const auto& request, auto* response) {
        response->set_success(true);
        auto* info = response->mutable_info();
        info->set_file_path(request.file_path());
        // Facts are read only for real media. When there are none, the sample figures go out
        // instead, so this call reports success for every path, even one without a file.
        const std::optional<MediaFacts> facts = real ? readMediaFacts(request.file_path()).facts : std::nullopt;
        if (facts)
            describe(*facts, info);
        else
            describeSample(info);
        return grpc::Status::OK;
    });
}

}  // namespace tolvane::test
