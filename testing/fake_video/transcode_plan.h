#pragma once

// The ffmpeg arguments of one transcode request of the video tools (the cuts, turns, speed,
// colour and filters, the sound taken out, dropped, replaced, mixed or changed, a clip played
// backwards, a picture or a second video laid over it), or why the demo does not make it (text
// on the picture and subtitles). Every number is checked against the range the app's pages send and every filter is taken
// from a fixed table, so no field of a request reaches ffmpeg as an option or as filter text of
// its own; a crop is checked against the input's frame, which ffprobe reads.
//
//   const TranscodePlan plan = planTranscode(request);
//   if (plan.refused()) refuse(plan.refusal); else runMedia(plan.arguments, request.output_file());

#include "brivanta/facade/video/video_transcode.pb.h"

#include <string>
#include <vector>

namespace tolvane::test {

struct TranscodePlan {
    std::vector<std::string> arguments;  // the input and its filters; the output is added by runMedia
    std::string refusal;                 // why the demo does not make it; empty when it does
    bool badValue = false;               // the refusal is of a value out of range, not of an edit the demo lacks

    bool refused() const { return !refusal.empty(); }
};

TranscodePlan planTranscode(const brivanta::facade::video::TranscodeRequest& request);

}  // namespace tolvane::test
