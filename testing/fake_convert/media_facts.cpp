/*
 * Runs ffprobe on a path and turns its JSON report into a MediaFacts or an error text.
 * readMediaFacts checks the run first, then walks the streams, handing the first video stream to
 * readPicture and the first audio stream to readSound. Values the report lacks come out as 0 or
 * empty, not as errors. The reading is refused only when the tool fails or neither kind of stream
 * turns up.
 */
#include "testing/fake_convert/media_facts.h"

#include "testing/fake_convert/demo_media.h"
#include "testing/fake_convert/media_tool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace tolvane::test {

namespace {

// ffprobe writes its numbers as strings ("3.000000", "42533").
double number(const QJsonObject& object, const char* key)
{
    // A missing key, or a value that is not a JSON string, gives an empty string here, which
    // converts to 0.
    return object.value(QLatin1String(key)).toString().toDouble();
}

// "25/1", "30000/1001"; 0 for ffprobe's "0/0" of a stream without a rate.
double rate(const QString& fraction)
{
    const QStringList parts = fraction.split(QLatin1Char('/'));
    const double over = parts.size() == 2 ? parts.at(1).toDouble() : 0;
    // "30000/1001" gives about 29.97. Text without exactly one slash leaves `over` at 0, so it
    // also ends as 0 and nothing is divided by zero.
    return over > 0 ? parts.at(0).toDouble() / over : 0;
}

void readPicture(const QJsonObject& stream, MediaFacts& facts)
{
    facts.hasPicture = true;
    facts.videoCodec = stream.value(QLatin1String("codec_name")).toString().toStdString();
    // Width and height are plain JSON numbers, which number() would turn into 0.
    facts.width = stream.value(QLatin1String("width")).toInt();
    facts.height = stream.value(QLatin1String("height")).toInt();
    // The average rate is the one a player shows; the base rate stands in when a stream has none.
    facts.fps = rate(stream.value(QLatin1String("avg_frame_rate")).toString());
    if (facts.fps <= 0)
        facts.fps = rate(stream.value(QLatin1String("r_frame_rate")).toString());
    facts.videoBitrate = std::int64_t(number(stream, "bit_rate"));
}

SoundFacts readSound(const QJsonObject& stream)
{
    SoundFacts sound;
    sound.codec = stream.value(QLatin1String("codec_name")).toString().toStdString();
    sound.channels = stream.value(QLatin1String("channels")).toInt();
    sound.sampleRate = int(number(stream, "sample_rate"));
    sound.bitrate = std::int64_t(number(stream, "bit_rate"));
    sound.seconds = number(stream, "duration");
    return sound;
}

}  // namespace

MediaReading readMediaFacts(const std::string& path, std::chrono::seconds limit)
{
    // The path follows -i, so a name that begins with a dash is read as a file, not an option.
    const MediaToolRun run = runMediaTool("ffprobe",
        {"-v", "error", "-of", "json", "-show_entries",
            "format=duration:stream=codec_type,codec_name,width,height,avg_frame_rate,r_frame_rate,bit_rate,channels,"
            "sample_rate,duration",
            "-i", path},
        limit);
    if (!run.started)
        return {std::nullopt, kMediaToolsMissing};
    // A run killed at the limit ends here too, since its status stays -1.
    if (run.status != 0)
        return {std::nullopt, "ffprobe could not read this input"};
    // Output that is not JSON becomes an empty object: the loop then sees no streams and the check
    // after it refuses the input.
    const QJsonObject read = QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).object();
    MediaFacts facts;
    facts.seconds = number(read.value(QLatin1String("format")).toObject(), "duration");
    for (const QJsonValue& value : read.value(QLatin1String("streams")).toArray()) {
        const QJsonObject stream = value.toObject();
        const QString kind = stream.value(QLatin1String("codec_type")).toString();
        // Later streams of a kind already filled are skipped, so of two audio tracks the first
        // counts.
        if (kind == QLatin1String("video") && !facts.hasPicture)
            readPicture(stream, facts);
        else if (kind == QLatin1String("audio") && !facts.sound)
            facts.sound = readSound(stream);
    }
    if (!facts.hasPicture && !facts.sound)
        return {std::nullopt, "ffprobe found no picture or sound in this input"};
    return {facts, {}};
}

}  // namespace tolvane::test
