#pragma once

// The node agent's video frames and transcode services, scripted per test: each method answers
// from its queue in order and keeps the requests it received. `serveDemo` makes every method
// without a queued reply write small files where the request asks and report them. The video
// information service lives with the convert fakes (FakeConvertServices::videoInfo).
//
//   FakeVideoServices video;
//   video.addTo(server);
//   video.serveDemo();
//   EXPECT_EQ(video.transcode.transcode.requests().at(0).crf(), 28);

#include "testing/fake_llm/scripted_call.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include "brivanta/facade/video/video_frames.grpc.pb.h"
#include "brivanta/facade/video/video_transcode.grpc.pb.h"

namespace tolvane::test {

namespace vdo = brivanta::facade::video;

class FakeVideoFramesService final : public vdo::VideoFramesService::Service {
public:
    ScriptedCall<vdo::ExtractFramesRequest, vdo::ExtractFramesResponse> extractFrames;
    ScriptedCall<vdo::GenerateThumbnailRequest, vdo::GenerateThumbnailResponse> generateThumbnail;

    grpc::Status ExtractFrames(grpc::ServerContext* c, const vdo::ExtractFramesRequest* q,
                               vdo::ExtractFramesResponse* r) override
    {
        return extractFrames.serve(c, q, r);
    }
    grpc::Status GenerateThumbnail(grpc::ServerContext* c, const vdo::GenerateThumbnailRequest* q,
                                   vdo::GenerateThumbnailResponse* r) override
    {
        return generateThumbnail.serve(c, q, r);
    }
};

class FakeVideoTranscodeService final : public vdo::VideoTranscodeService::Service {
public:
    ScriptedCall<vdo::TranscodeRequest, vdo::TranscodeResponse> transcode;
    ScriptedCall<vdo::ClipRequest, vdo::ClipResponse> clip;
    ScriptedCall<vdo::SplitVideoRequest, vdo::SplitVideoResponse> splitVideo;
    ScriptedCall<vdo::MergeVideosRequest, vdo::MergeVideosResponse> mergeVideos;

    grpc::Status Transcode(grpc::ServerContext* c, const vdo::TranscodeRequest* q, vdo::TranscodeResponse* r) override
    {
        return transcode.serve(c, q, r);
    }
    grpc::Status Clip(grpc::ServerContext* c, const vdo::ClipRequest* q, vdo::ClipResponse* r) override
    {
        return clip.serve(c, q, r);
    }
    grpc::Status SplitVideo(grpc::ServerContext* c, const vdo::SplitVideoRequest* q, vdo::SplitVideoResponse* r) override
    {
        return splitVideo.serve(c, q, r);
    }
    grpc::Status MergeVideos(grpc::ServerContext* c, const vdo::MergeVideosRequest* q,
                             vdo::MergeVideosResponse* r) override
    {
        return mergeVideos.serve(c, q, r);
    }
};

struct FakeVideoServices {
    FakeVideoFramesService frames;
    FakeVideoTranscodeService transcode;
    // Set before serveDemo, every call runs ffmpeg on the real input (demo_media.h) and answers a
    // failure as one; an edit the demo cannot make, or a value out of the range the app sends, is
    // refused rather than answered with a copy (transcode_plan.h).
    bool realMedia = false;

    void addTo(FakeNodeAgentServer& server);
    void serveDemo();

private:
    void serveRealMedia();
};

}  // namespace tolvane::test
