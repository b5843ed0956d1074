#pragma once

// The node agent's convert facade, scripted per test: each method answers from its queue in order
// and keeps the requests it received. `serveDemo` makes every method without a queued reply write
// a small output file at the requested path and report it (an image is really re-encoded when Qt
// can write the target format; audio and video are converted with ffmpeg when `realMedia` is set,
// with the rates, sizes, colours and codecs the request asks for: convert_plan.h).
//
//   FakeConvertServices convert;
//   convert.addTo(server);
//   convert.serveDemo();
//   EXPECT_EQ(convert.image.convertImage.requests().at(0).target_format(), "webp");

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include "brivanta/facade/convert/convert_audio.grpc.pb.h"
#include "brivanta/facade/convert/convert_document.grpc.pb.h"
#include "brivanta/facade/convert/convert_image_advanced.grpc.pb.h"
#include "brivanta/facade/convert/convert_video.grpc.pb.h"
#include "brivanta/facade/video/video_info.grpc.pb.h"

namespace tolvane::test {

namespace cvt = brivanta::facade::convert;

class FakeConvertImageAdvancedService final : public cvt::ConvertImageAdvancedService::Service {
public:
    ScriptedCall<cvt::ConvertImageRequest, cvt::ConvertImageResponse> convertImage;
    ScriptedCall<cvt::ConvertHEICRequest, cvt::ConvertHEICResponse> convertHEIC;
    ScriptedCall<cvt::ConvertSVGRequest, cvt::ConvertSVGResponse> convertSVG;
    ScriptedCall<cvt::ConvertToICORequest, cvt::ConvertToICOResponse> convertToICO;

    grpc::Status ConvertImage(grpc::ServerContext* c, const cvt::ConvertImageRequest* q, cvt::ConvertImageResponse* r) override
    {
        return convertImage.serve(c, q, r);
    }
    grpc::Status ConvertHEIC(grpc::ServerContext* c, const cvt::ConvertHEICRequest* q, cvt::ConvertHEICResponse* r) override
    {
        return convertHEIC.serve(c, q, r);
    }
    grpc::Status ConvertSVG(grpc::ServerContext* c, const cvt::ConvertSVGRequest* q, cvt::ConvertSVGResponse* r) override
    {
        return convertSVG.serve(c, q, r);
    }
    grpc::Status ConvertToICO(grpc::ServerContext* c, const cvt::ConvertToICORequest* q, cvt::ConvertToICOResponse* r) override
    {
        return convertToICO.serve(c, q, r);
    }
};

class FakeConvertDocumentService final : public cvt::ConvertDocumentService::Service {
public:
    ScriptedCall<cvt::ConvertDocumentRequest, cvt::ConvertDocumentResponse> convertDocument;

    grpc::Status ConvertDocument(grpc::ServerContext* c, const cvt::ConvertDocumentRequest* q,
                                 cvt::ConvertDocumentResponse* r) override
    {
        return convertDocument.serve(c, q, r);
    }
};

class FakeConvertAudioService final : public cvt::ConvertAudioService::Service {
public:
    ScriptedCall<cvt::ConvertAudioRequest, cvt::ConvertAudioResponse> convertAudio;

    grpc::Status ConvertAudio(grpc::ServerContext* c, const cvt::ConvertAudioRequest* q, cvt::ConvertAudioResponse* r) override
    {
        return convertAudio.serve(c, q, r);
    }
};

class FakeConvertVideoService final : public cvt::ConvertVideoService::Service {
public:
    ScriptedCall<cvt::ConvertVideoRequest, cvt::ConvertVideoResponse> convertVideo;
    ScriptedCall<cvt::VideoToGIFRequest, cvt::VideoToGIFResponse> videoToGIF;
    ScriptedCall<cvt::GIFToVideoRequest, cvt::GIFToVideoResponse> gifToVideo;

    grpc::Status ConvertVideo(grpc::ServerContext* c, const cvt::ConvertVideoRequest* q, cvt::ConvertVideoResponse* r) override
    {
        return convertVideo.serve(c, q, r);
    }
    grpc::Status VideoToGIF(grpc::ServerContext* c, const cvt::VideoToGIFRequest* q, cvt::VideoToGIFResponse* r) override
    {
        return videoToGIF.serve(c, q, r);
    }
    grpc::Status GIFToVideo(grpc::ServerContext* c, const cvt::GIFToVideoRequest* q, cvt::GIFToVideoResponse* r) override
    {
        return gifToVideo.serve(c, q, r);
    }
};

// The video facade's information service, which the convert pages read a video's length from.
class FakeVideoInfoService final : public brivanta::facade::video::VideoInfoService::Service {
public:
    ScriptedCall<brivanta::facade::video::GetVideoInfoRequest, brivanta::facade::video::GetVideoInfoResponse> getVideoInfo;

    grpc::Status GetVideoInfo(grpc::ServerContext* c, const brivanta::facade::video::GetVideoInfoRequest* q,
                              brivanta::facade::video::GetVideoInfoResponse* r) override
    {
        return getVideoInfo.serve(c, q, r);
    }
};

struct FakeConvertServices {
    FakeConvertImageAdvancedService image;
    FakeConvertDocumentService document;
    FakeConvertAudioService audio;
    FakeConvertVideoService video;
    FakeVideoInfoService videoInfo;
    // Set before serveDemo, audio and video are converted for real (demo_media.h) and a failure is
    // answered as one, and a video's information is what ffprobe reads of it (sample facts when it
    // reads nothing); otherwise they write the small stand-in file and every video has the sample
    // facts, for tests whose inputs are no media.
    bool realMedia = false;

    void addTo(FakeNodeAgentServer& server);
    void serveDemo();
};

// Writes what the demo calls produce: the input re-encoded as `format` when Qt reads the input and
// writes the format, else a few bytes naming the format. False when the file cannot be written.
bool writeDemoOutput(const std::string& input, const std::string& output, const std::string& format);

}  // namespace tolvane::test
