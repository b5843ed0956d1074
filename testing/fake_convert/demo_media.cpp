/*
 * Runs ffmpeg into a partial file beside the target and renames it into place only when the run
 * succeeded and left something in it. Each failure after the run started removes the partial file
 * and returns a text for the reply.
 */
#include "testing/fake_convert/demo_media.h"

#include "testing/fake_convert/media_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace tolvane::test {

namespace {

// Beside the target, with its extension kept: ffmpeg picks the container by it.
QString partialPathFor(const QString& target)
{
    // /out/clip.final.mp4 becomes /out/.clip.final.partial.mp4.
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".") + info.completeBaseName() + QStringLiteral(".partial.") + info.suffix());
}

}  // namespace

std::string ffmpegSeconds(double seconds)
{
    // Three decimals, and negatives become zero: 12.5 gives "12.500", -1 gives "0.000".
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds < 0 ? 0.0 : seconds);
    return text;
}

MediaOutcome runMedia(const std::vector<std::string>& arguments, const std::string& output, std::chrono::seconds limit)
{
    const QString target = QString::fromStdString(output);
    if (!QDir().mkpath(QFileInfo(target).path()))
        return {false, "cannot make the output folder"};
    const QString partial = partialPathFor(target);
    QFile::remove(partial);
    std::vector<std::string> words{"-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.push_back(partial.toStdString());
    const MediaToolRun run = runMediaTool("ffmpeg", words, limit);
    if (!run.started)
        return {false, kMediaToolsMissing};
    const int status = run.status;
    // A status of 0 is not enough: a missing or empty file fails too. A negative status is
    // reported as running out of time.
    if (status != 0 || !QFileInfo(partial).isFile() || QFileInfo(partial).size() == 0) {
        QFile::remove(partial);
        return {false, status < 0 ? "the conversion took too long" : "ffmpeg could not convert this input"};
    }
    // QFile::rename does not replace an existing file, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return {false, "cannot write the output"};
    }
    return {true, {}};
}

MediaOutcome convertMedia(const std::string& input, const std::string& output)
{
    return runMedia({"-i", input}, output);
}

}  // namespace tolvane::test
