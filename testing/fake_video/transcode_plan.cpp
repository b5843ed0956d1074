#include "testing/fake_video/transcode_plan.h"

#include "testing/fake_convert/media_facts.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace tolvane::test {

namespace {

namespace vdo = brivanta::facade::video;

// The speed page offers 0.25× to 4×.
constexpr double kSlowest = 0.25;
constexpr double kFastest = 4.0;
// One atempo stage keeps the pitch for tempos from half to double; beyond, stages multiply.
constexpr double kTempoLowest = 0.5;
constexpr double kTempoHighest = 2.0;

// The colour page's sliders; ffmpeg's eq takes all of these.
struct Range {
    double lowest;
    double highest;
    bool holds(double value) const { return value >= lowest && value <= highest; }  // false for NaN
};
constexpr Range kBrightness{-1, 1};
constexpr Range kContrast{-2, 2};
constexpr Range kSaturation{0, 3};
// The volume page's slider and the background music's level.
constexpr Range kVolume{0, 4};

struct IntRange {
    int lowest;
    int highest;
    bool holds(int value) const { return value >= lowest && value <= highest; }
};
// The compress page's quality, an overlay's place and an inset's size.
constexpr IntRange kCrf{0, 51};
constexpr IntRange kPlace{0, 8192};
constexpr IntRange kInsetSide{16, 4096};

// Each filter the filter page offers and the ffmpeg filter that makes it.
struct NamedFilter {
    vdo::VideoFilterParams_FilterType type;
    const char* graph;
};
constexpr NamedFilter kFilters[] = {
    {vdo::VideoFilterParams_FilterType_FILTER_GRAYSCALE, "hue=s=0"},
    // The usual sepia weights: each channel a warm mix of the three.
    {vdo::VideoFilterParams_FilterType_FILTER_SEPIA, "colorchannelmixer=.393:.769:.189:0:.349:.686:.168:0:.272:.534:.131"},
    {vdo::VideoFilterParams_FilterType_FILTER_NEGATIVE, "negate"},
    {vdo::VideoFilterParams_FilterType_FILTER_VIGNETTE, "vignette"},
};

// Written the same in every locale, as ffmpeg reads it.
std::string decimal(double value)
{
    return QString::number(value, 'g', 6).toStdString();
}

std::string joined(const std::vector<std::string>& filters)
{
    std::string chain;
    for (const std::string& filter : filters)
        chain += (chain.empty() ? "" : ",") + filter;
    return chain;
}

TranscodePlan refusedFor(std::string why, bool badValue = false)
{
    return {{}, std::move(why), badValue};
}

TranscodePlan notMade()
{
    return refusedFor("the demo's node agent stand-in does not make this edit");
}

std::string tempoChain(double speed)
{
    std::vector<std::string> stages;
    for (; speed > kTempoHighest; speed /= kTempoHighest)
        stages.push_back("atempo=" + decimal(kTempoHighest));
    for (; speed < kTempoLowest; speed /= kTempoLowest)
        stages.push_back("atempo=" + decimal(kTempoLowest));
    stages.push_back("atempo=" + decimal(speed));
    return joined(stages);
}

// The crop filter when the rectangle lies inside the input's frame, else why not.
std::optional<TranscodePlan> addCrop(const vdo::TranscodeRequest& request, std::vector<std::string>& filters)
{
    const auto& crop = request.crop();
    const MediaReading read = readMediaFacts(request.input_file());
    if (!read.facts)
        return refusedFor(read.error);
    if (!read.facts->hasPicture)
        return refusedFor("the input has no picture to crop", true);
    const std::int64_t right = std::int64_t(crop.x()) + crop.width();
    const std::int64_t bottom = std::int64_t(crop.y()) + crop.height();
    if (crop.width() <= 0 || crop.height() <= 0 || crop.x() < 0 || crop.y() < 0 || right > read.facts->width
        || bottom > read.facts->height)
        return refusedFor("the crop rectangle does not lie inside the " + std::to_string(read.facts->width) + "x"
                + std::to_string(read.facts->height) + " frame",
            true);
    filters.push_back("crop=" + std::to_string(crop.width()) + ":" + std::to_string(crop.height()) + ":"
        + std::to_string(crop.x()) + ":" + std::to_string(crop.y()));
    return std::nullopt;
}

// A turn by a quarter, half or three quarters, then the flips; nothing for any other angle.
bool addTurn(const vdo::RotateFlipParams& turn, std::vector<std::string>& filters)
{
    const int angle = ((turn.angle() % 360) + 360) % 360;
    if (angle == 90)
        filters.push_back("transpose=1");
    else if (angle == 180)
        filters.push_back("transpose=1,transpose=1");
    else if (angle == 270)
        filters.push_back("transpose=2");
    else if (angle != 0)
        return false;
    if (turn.flip_horizontal())
        filters.push_back("hflip");
    if (turn.flip_vertical())
        filters.push_back("vflip");
    return true;
}

// The audio codecs a request may name, as ffmpeg names its encoders.
bool knownAudioEncoder(const std::string& name)
{
    static const char* const known[] = {"libmp3lame", "aac", "flac", "pcm_s16le", "libopus", "libvorbis"};
    return std::find(std::begin(known), std::end(known), name) != std::end(known);
}

// The sound taken out, dropped, made louder or quieter, cleaned, replaced or mixed with music.
TranscodePlan planAudioEdit(const vdo::TranscodeRequest& request)
{
    using Op = vdo::AudioOpParams_Op;
    const auto& edit = request.audio_op();
    const bool needsVolume = edit.op() == vdo::AudioOpParams_Op_OP_ADJUST_VOLUME || edit.op() == vdo::AudioOpParams_Op_OP_ADD_BGM;
    if (needsVolume && !(edit.has_volume() && kVolume.holds(edit.volume())))
        return refusedFor("a volume out of range", true);
    const bool needsTrack = edit.op() == vdo::AudioOpParams_Op_OP_REPLACE_AUDIO || edit.op() == vdo::AudioOpParams_Op_OP_ADD_BGM;
    if (needsTrack && (!request.has_attachment_file() || request.attachment_file().empty()))
        return refusedFor("no sound file to put in", true);
    if (request.has_audio_codec() && !knownAudioEncoder(request.audio_codec()))
        return refusedFor("no audio codec named " + request.audio_codec(), true);
    std::vector<std::string> arguments{"-i", request.input_file()};
    switch (Op(edit.op())) {
    case vdo::AudioOpParams_Op_OP_EXTRACT_AUDIO:
        arguments.insert(arguments.end(), {"-vn", "-c:a", request.has_audio_codec() ? request.audio_codec() : "libmp3lame"});
        break;
    case vdo::AudioOpParams_Op_OP_REMOVE_AUDIO:
        arguments.insert(arguments.end(), {"-an", "-c:v", "copy"});
        break;
    case vdo::AudioOpParams_Op_OP_ADJUST_VOLUME:
        arguments.insert(arguments.end(), {"-c:v", "copy", "-filter:a", "volume=" + decimal(edit.volume())});
        break;
    case vdo::AudioOpParams_Op_OP_DENOISE:
        arguments.insert(arguments.end(), {"-c:v", "copy", "-filter:a", "afftdn"});
        break;
    case vdo::AudioOpParams_Op_OP_REPLACE_AUDIO:
        arguments.insert(arguments.end(), {"-i", request.attachment_file(), "-map", "0:v:0", "-map", "1:a:0", "-c:v", "copy", "-shortest"});
        break;
    case vdo::AudioOpParams_Op_OP_ADD_BGM:
        arguments.insert(arguments.end(), {"-i", request.attachment_file(), "-filter_complex",
            "[1:a]volume=" + decimal(edit.volume()) + "[music];[0:a][music]amix=inputs=2:duration=first[mixed]", "-map", "0:v:0",
            "-map", "[mixed]", "-c:v", "copy"});
        break;
    default:
        return refusedFor("no audio edit numbered " + std::to_string(edit.op()), true);
    }
    return {arguments, {}, false};
}

// A picture (a watermark) or a second video (picture in picture) laid over the video at the
// place asked; the inset video is scaled to the size asked.
TranscodePlan planOverlay(const vdo::TranscodeRequest& request)
{
    if (!request.has_attachment_file() || request.attachment_file().empty())
        return refusedFor("no picture or video to lay over", true);
    const bool inset = request.has_pip();
    const int x = inset ? request.pip().x() : request.image_watermark().x();
    const int y = inset ? request.pip().y() : request.image_watermark().y();
    if (!kPlace.holds(x) || !kPlace.holds(y))
        return refusedFor("the place to lay it over is out of range", true);
    std::string graph = "[0:v][1:v]overlay=" + std::to_string(x) + ":" + std::to_string(y) + (inset ? ":shortest=1" : "");
    if (inset) {
        if (!kInsetSide.holds(request.pip().width()) || !kInsetSide.holds(request.pip().height()))
            return refusedFor("the inset size is out of range", true);
        graph = "[1:v]scale=" + std::to_string(request.pip().width()) + ":" + std::to_string(request.pip().height())
            + "[inset];[0:v][inset]overlay=" + std::to_string(x) + ":" + std::to_string(y) + ":shortest=1";
    }
    return {{"-i", request.input_file(), "-i", request.attachment_file(), "-filter_complex", graph, "-map", "0:a?"}, {}, false};
}

}  // namespace

TranscodePlan planTranscode(const vdo::TranscodeRequest& request)
{
    // Text on the picture needs a font of the user's script, and subtitles their own renderer:
    // the demo makes neither.
    if (request.has_text_watermark() || request.has_subtitle())
        return notMade();
    if (request.has_audio_op())
        return planAudioEdit(request);
    if (request.has_image_watermark() || request.has_pip())
        return planOverlay(request);
    if (request.has_attachment_file())
        return notMade();
    std::vector<std::string> filters;
    std::vector<std::string> soundFilters;
    if (request.has_crop()) {
        if (std::optional<TranscodePlan> refused = addCrop(request, filters))
            return *refused;
    }
    if (request.has_rotate_flip() && !addTurn(request.rotate_flip(), filters))
        return notMade();
    if (request.has_width() || request.has_height())
        filters.push_back("scale=" + std::to_string(request.has_width() ? request.width() : -2) + ":"
            + std::to_string(request.has_height() ? request.height() : -2));
    if (request.has_fps())
        filters.push_back("fps=" + std::to_string(request.fps()));
    if (request.has_color_adjust()) {
        const auto& colour = request.color_adjust();
        if (!kBrightness.holds(colour.brightness()) || !kContrast.holds(colour.contrast())
            || !kSaturation.holds(colour.saturation()))
            return refusedFor("brightness, contrast or saturation out of range", true);
        filters.push_back("eq=brightness=" + decimal(colour.brightness()) + ":contrast=" + decimal(colour.contrast())
            + ":saturation=" + decimal(colour.saturation()));
    }
    if (request.has_video_filter()) {
        const NamedFilter* known = nullptr;
        for (const NamedFilter& filter : kFilters)
            if (filter.type == request.video_filter().filter_type())
                known = &filter;
        if (!known)
            return refusedFor("no video filter numbered " + std::to_string(request.video_filter().filter_type()), true);
        filters.push_back(known->graph);
    }
    // Pictures are shown sooner or later and the sound follows at the same tempo, its pitch kept
    // (atempo always keeps it, so the pitch flag changes nothing here).
    if (request.has_speed()) {
        const double speed = request.speed();
        if (!(speed >= kSlowest && speed <= kFastest))
            return refusedFor("speed out of range", true);
        filters.push_back("setpts=PTS/" + decimal(speed));
        soundFilters.push_back(tempoChain(speed));
    }
    // Played backwards, picture and sound alike.
    if (request.has_reverse() && request.reverse()) {
        filters.push_back("reverse");
        soundFilters.push_back("areverse");
    }
    std::vector<std::string> arguments{"-i", request.input_file()};
    if (!filters.empty())
        arguments.insert(arguments.end(), {"-filter:v", joined(filters)});
    if (!soundFilters.empty())
        arguments.insert(arguments.end(), {"-filter:a", joined(soundFilters)});
    if (request.has_crf()) {
        if (!kCrf.holds(request.crf()))
            return refusedFor("a quality of " + std::to_string(request.crf()) + " is out of range", true);
        arguments.insert(arguments.end(), {"-crf", std::to_string(request.crf())});
    }
    return {arguments, {}, false};
}

}  // namespace tolvane::test
