#include "testing/fake_video/transcode_plan.h"

#include "testing/fake_convert/media_facts.h"

#include <QString>

#include <cstdint>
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

}  // namespace

TranscodePlan planTranscode(const vdo::TranscodeRequest& request)
{
    const bool unsupported = request.has_reverse() || request.has_audio_op() || request.has_text_watermark()
        || request.has_image_watermark() || request.has_pip() || request.has_subtitle() || request.has_attachment_file();
    if (unsupported)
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
    std::vector<std::string> arguments{"-i", request.input_file()};
    if (!filters.empty())
        arguments.insert(arguments.end(), {"-filter:v", joined(filters)});
    if (!soundFilters.empty())
        arguments.insert(arguments.end(), {"-filter:a", joined(soundFilters)});
    return {arguments, {}, false};
}

}  // namespace tolvane::test
