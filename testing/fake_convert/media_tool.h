#pragma once

// One run of ffmpeg or ffprobe for the demo's media work: the program gets its arguments as a
// list (no shell reads them), no input, and a bounded time; what it prints is kept.
//
//   const MediaToolRun run = runMediaTool("ffprobe", {"-v", "error", "-of", "json", "-show_format", path}, limit);
//   if (!run.started) ... not installed; if (run.status != 0) ... failed; else parse run.output

#include <chrono>
#include <string>
#include <vector>

namespace tolvane::test {

struct MediaToolRun {
    bool started = false;  // false when the program is not installed
    int status = -1;       // its exit status; -1 when it ran past the limit (then killed) or was ended by a signal
    std::string output;    // what it wrote on its standard output
};

MediaToolRun runMediaTool(const char* program, const std::vector<std::string>& arguments, std::chrono::seconds limit);

}  // namespace tolvane::test
