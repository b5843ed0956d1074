#pragma once

// The ffmpeg arguments of one request of the convert pages, or why the demo does not make it:
// every number the request carries is checked against what the pages send and reaches ffmpeg
// only as a number, and codec names come from a fixed table, so no text of a request becomes an
// option or filter text of its own.
//
//   const ConvertPlan plan = planVideoToGif(request);
//   if (plan.refused()) refuse(plan.refusal); else runMedia(plan.arguments, request.output_file());

#include "brivanta/facade/convert/convert_audio.pb.h"
#include "brivanta/facade/convert/convert_video.pb.h"

#include <string>
#include <vector>

namespace tolvane::test {

struct ConvertPlan {
    std::vector<std::string> arguments;  // the input and what is done to it; the output is added by runMedia
    std::string refusal;                 // why the demo does not make it; empty when it does
    std::string whenFailed;              // what a failed run means, when it says more than ffmpeg's failure

    bool refused() const { return !refusal.empty(); }
};

// The segment, at the frame rate and size asked (a side of 0 follows the other in proportion),
// with a palette of the colours asked, looping as asked (0 endlessly, else plays that many times).
ConvertPlan planVideoToGif(const brivanta::facade::convert::VideoToGIFRequest& request);
// A change of container by copying the streams, or a new coding at the rate or quality asked.
ConvertPlan planConvertVideo(const brivanta::facade::convert::ConvertVideoRequest& request);
// The sound alone, in the codec, rate, sample rate and channels asked, normalised when asked.
ConvertPlan planConvertAudio(const brivanta::facade::convert::ConvertAudioRequest& request);
// The animation as a video of the output's container.
ConvertPlan planGifToVideo(const brivanta::facade::convert::GIFToVideoRequest& request);

}  // namespace tolvane::test
