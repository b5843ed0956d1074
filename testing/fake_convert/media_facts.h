#pragma once

// What ffprobe reads of a media file: its length, its first picture stream and its first sound
// stream. The demo's video information reports these, and its crop checks a frame against them.
//
//   const MediaReading read = readMediaFacts(path);
//   if (read.facts) show(read.facts->width, read.facts->height); else refuse(read.error);

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvane::test {

struct SoundFacts {
    std::string codec;
    int channels = 0;
    int sampleRate = 0;
    std::int64_t bitrate = 0;  // 0 when the container does not say
    double seconds = 0;        // the stream's own length; 0 when the container does not say
};

struct MediaFacts {
    double seconds = 0;  // the container's length
    bool hasPicture = false;
    std::string videoCodec;
    int width = 0;
    int height = 0;
    double fps = 0;
    std::int64_t videoBitrate = 0;  // 0 when the container does not say
    std::optional<SoundFacts> sound;
};

struct MediaReading {
    std::optional<MediaFacts> facts;  // absent when ffprobe read nothing
    std::string error;                // then why, for a reply's error record
};

MediaReading readMediaFacts(const std::string& path, std::chrono::seconds limit = std::chrono::seconds(30));

}  // namespace tolvane::test
