/*
 * Turns a convert request into the list of words for ffmpeg, or into the text of a refusal;
 * nothing is run here. The GIF planner checks its numbers before it builds the list, while the
 * video and audio planners check as they append, and a refusal discards what was built so far. In
 * those two a number of 0 means not asked: its option is left out and ffmpeg's own choice stands.
 * The words end without an output file, which runMedia adds.
 */
#include "testing/fake_convert/convert_plan.h"

#include "testing/fake_convert/demo_media.h"

#include <QString>

#include <cmath>
#include <map>

namespace tolvane::test {

namespace {

namespace cvt = brivanta::facade::convert;

// Both ends belong to the range: kGifFps takes 1 and 60 and refuses 0 and 61.
struct IntRange {
    int lowest;
    int highest;
    bool holds(int value) const { return value >= lowest && value <= highest; }
};

// What the GIF page offers (widths 240 to 800, six frame rates, 64 to 256 colours, four loop
// counts), with room around it; a side of 0 follows the other.
constexpr IntRange kGifFps{1, 60};
// 0 lies outside this range though it is a valid request, so the planner must sort it out before
// calling holds().
constexpr IntRange kGifSide{16, 4096};
constexpr IntRange kGifColours{2, 256};
constexpr IntRange kGifLoops{0, 65535};
// ffmpeg's quality scale for x264, x265 and VP9.
constexpr IntRange kCrf{0, 63};
// Serves the video and the audio rate alike; 0 is again sorted out before the check.
constexpr IntRange kBitrateKbps{8, 200'000};
constexpr IntRange kSampleRate{8000, 192'000};
constexpr IntRange kChannels{1, 8};

// `why` must not be empty: ConvertPlan::refused() looks only at the refusal text, so an empty one
// would pass as a plan without arguments.
ConvertPlan refused(std::string why)
{
    return {{}, std::move(why), {}};
}

std::string number(int value)
{
    return std::to_string(value);
}

// The audio codecs the pages name (the audio page sends its format as the codec), lower case.
const std::map<std::string, std::string>& audioEncoders()
{
    // The keys are lower case, so a look-up has to go through lower() first: "FLAC" finds flac. A
    // name missing here is refused, not handed to ffmpeg.
    static const std::map<std::string, std::string> encoders{
        {"mp3", "libmp3lame"}, {"libmp3lame", "libmp3lame"}, {"aac", "aac"}, {"m4a", "aac"},
        {"flac", "flac"}, {"wav", "pcm_s16le"}, {"pcm_s16le", "pcm_s16le"}, {"ogg", "libvorbis"},
        {"vorbis", "libvorbis"}, {"opus", "libopus"}, {"wma", "wmav2"},
    };
    return encoders;
}

std::string lower(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace

ConvertPlan planVideoToGif(const cvt::VideoToGIFRequest& request)
{
    if (!kGifFps.holds(request.fps()))
        return refused("a frame rate of " + number(request.fps()) + " is out of range");
    const bool width = request.width() != 0;
    const bool height = request.height() != 0;
    // A negative side counts as set and fails the range check, so a request cannot bring in
    // ffmpeg's own -1.
    if ((width && !kGifSide.holds(request.width())) || (height && !kGifSide.holds(request.height())))
        return refused("the size " + number(request.width()) + "x" + number(request.height()) + " is out of range");
    if (!kGifColours.holds(request.colors()))
        return refused(number(request.colors()) + " colours is out of range");
    if (!kGifLoops.holds(request.loop_count()))
        return refused("a loop count of " + number(request.loop_count()) + " is out of range");
    const double start = request.start_seconds();
    const double duration = request.duration_seconds();
    // NaN compares false with everything, so `start < 0` alone would let it through; isfinite
    // stops it and the infinities.
    if (!std::isfinite(start) || start < 0 || !std::isfinite(duration) || duration < 0)
        return refused("the segment's start or length is out of range");

    // ffmpeg works out a side of -1 from the other one: a width of 480 and a height of 0 give
    // scale=480:-1:flags=lanczos. With both at 0 the filter is left out of the graph.
    const std::string scale = "scale=" + (width ? number(request.width()) : std::string("-1")) + ":"
        + (height ? number(request.height()) : std::string("-1")) + ":flags=lanczos";
    // An optimised palette follows what changes between frames and redraws only what changed.
    const std::string palette = "palettegen=max_colors=" + number(request.colors())
        + (request.optimize_palette() ? ":stats_mode=diff" : "");
    const std::string use = request.optimize_palette() ? "paletteuse=diff_mode=rectangle" : "paletteuse";
    // The frames are split because they are needed twice, once to build the palette and once to be
    // drawn with it. 10 frames per second, width 480, height 0 and 64 colours without optimising
    // give
    // fps=10,scale=480:-1:flags=lanczos,split[frames][sample];[sample]palettegen=max_colors=64[palette];[frames][palette]paletteuse.
    const std::string graph = "fps=" + number(request.fps()) + (width || height ? "," + scale : "")
        + ",split[frames][sample];[sample]" + palette + "[palette];[frames][palette]" + use;

    // -ss and -t stand before -i, which makes them options of the input: ffmpeg seeks there and
    // reads only that stretch. After -i they would apply to the output.
    std::vector<std::string> arguments{"-ss", ffmpegSeconds(start)};
    // A length of 0 runs to the end of the video.
    if (duration > 0)
        arguments.insert(arguments.end(), {"-t", ffmpegSeconds(duration)});
    arguments.insert(arguments.end(), {"-i", request.input_file(), "-filter_complex", graph, "-an"});
    // The GIF's own count is of repeats after the first showing (0 endlessly); -1 shows it once.
    const int plays = request.loop_count();
    // 0 stays 0 (endless), 1 play becomes -1, and 3 plays become 2 repeats.
    arguments.insert(arguments.end(), {"-loop", number(plays == 0 ? 0 : plays == 1 ? -1 : plays - 1)});
    return {arguments, {}};
}

ConvertPlan planConvertVideo(const cvt::ConvertVideoRequest& request)
{
    std::vector<std::string> arguments{"-i", request.input_file()};
    if (request.strip_metadata())
        arguments.insert(arguments.end(), {"-map_metadata", "-1"});
    // Copied streams are not coded again, so this returns before the rates and the quality, which
    // are neither used nor checked. The third field is the reason to show if the run fails.
    if (request.copy_streams()) {
        arguments.insert(arguments.end(), {"-c", "copy"});
        return {arguments, {}, "the streams of this video cannot go into a ." + request.target_format()
                + " file unchanged; convert it without copying them"};
    }
    // A bit rate wins over a quality: with both set, the crf is neither used nor checked.
    if (request.bitrate_kbps() != 0) {
        if (!kBitrateKbps.holds(request.bitrate_kbps()))
            return refused("a bit rate of " + number(request.bitrate_kbps()) + " kbit/s is out of range");
        arguments.insert(arguments.end(), {"-b:v", number(request.bitrate_kbps()) + "k"});
    } else if (request.crf() != 0) {
        if (!kCrf.holds(request.crf()))
            return refused("a quality of " + number(request.crf()) + " is out of range");
        // VP9 keeps a constant quality only without a target rate.
        arguments.insert(arguments.end(), {"-crf", number(request.crf()), "-b:v", "0"});
    }
    if (request.audio_bitrate_kbps() != 0) {
        if (!kBitrateKbps.holds(request.audio_bitrate_kbps()))
            return refused("an audio bit rate of " + number(request.audio_bitrate_kbps()) + " kbit/s is out of range");
        arguments.insert(arguments.end(), {"-b:a", number(request.audio_bitrate_kbps()) + "k"});
    }
    return {arguments, {}};
}

ConvertPlan planConvertAudio(const cvt::ConvertAudioRequest& request)
{
    // -vn also drops cover art, which ffmpeg treats as a video stream.
    std::vector<std::string> arguments{"-i", request.input_file(), "-vn"};
    if (request.strip_metadata())
        arguments.insert(arguments.end(), {"-map_metadata", "-1"});
    // Without a codec no -c:a is given, and ffmpeg picks one for the output's extension.
    if (!request.audio_codec().empty()) {
        const auto encoder = audioEncoders().find(lower(request.audio_codec()));
        if (encoder == audioEncoders().end())
            return refused("the demo does not code audio as " + request.audio_codec());
        arguments.insert(arguments.end(), {"-c:a", encoder->second});
    }
    if (request.bitrate_kbps() != 0) {
        if (!kBitrateKbps.holds(request.bitrate_kbps()))
            return refused("a bit rate of " + number(request.bitrate_kbps()) + " kbit/s is out of range");
        arguments.insert(arguments.end(), {"-b:a", number(request.bitrate_kbps()) + "k"});
    }
    if (request.sample_rate_hz() != 0) {
        if (!kSampleRate.holds(request.sample_rate_hz()))
            return refused("a sample rate of " + number(request.sample_rate_hz()) + " Hz is out of range");
        arguments.insert(arguments.end(), {"-ar", number(request.sample_rate_hz())});
    }
    if (request.channels() != 0) {
        if (!kChannels.holds(request.channels()))
            return refused(number(request.channels()) + " channels is out of range");
        arguments.insert(arguments.end(), {"-ac", number(request.channels())});
    }
    if (request.normalize_volume())
        arguments.insert(arguments.end(), {"-af", "loudnorm"});
    return {arguments, {}};
}

// An odd side loses one pixel, so 321x241 becomes 320x240; yuv420p stores colour at half the width
// and height. No number of the request is used, so this plan is never a refusal.
ConvertPlan planGifToVideo(const cvt::GIFToVideoRequest& request)
{
    // Players want an even frame size for the usual video codecs.
    return {{"-i", request.input_file(), "-vf", "scale=trunc(iw/2)*2:trunc(ih/2)*2", "-pix_fmt", "yuv420p"}, {}};
}

}  // namespace tolvane::test
