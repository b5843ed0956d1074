#pragma once

// The demo's media work done for real: ffmpeg writes the asked file from the given input, so the
// result plays; the container, and the codecs ffmpeg picks for it, follow the output's extension.
// The file appears whole or not at all (written beside the target, then renamed onto it), and a
// run is bounded in time.
//
//   const MediaOutcome done = runMedia({"-i", input}, output);
//   if (!done.ok) response->mutable_error()->set_message(done.error);

#include <chrono>
#include <string>
#include <vector>

namespace tolvane::test {

// What a call answers when ffmpeg (or its ffprobe) is not installed.
inline constexpr const char* kMediaToolsMissing = "the demo converts media with ffmpeg, which is not installed";

struct MediaOutcome {
    bool ok = false;
    std::string error;  // what went wrong, for the reply's error record
};

// ffmpeg with `arguments` (inputs and filters) and the output file last.
MediaOutcome runMedia(const std::vector<std::string>& arguments, const std::string& output,
    std::chrono::seconds limit = std::chrono::seconds(300));

// A conversion of the whole input into the output's format.
MediaOutcome convertMedia(const std::string& input, const std::string& output);

// Seconds as ffmpeg reads them ("12.5").
std::string ffmpegSeconds(double seconds);

}  // namespace tolvane::test
