#include "testing/fake_convert/demo_media.h"

#include <fcntl.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace tolvane::test {

namespace {

// Beside the target, with its extension kept: ffmpeg picks the container by it.
QString partialPathFor(const QString& target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".") + info.completeBaseName() + QStringLiteral(".partial.") + info.suffix());
}

// The child's exit status, or -1 when it ran past `limit` (it is then killed).
int waitBounded(pid_t child, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        // Only while a conversion runs; the agent idles in its wait for signals otherwise.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

std::string ffmpegSeconds(double seconds)
{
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
    std::vector<std::string> words{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.push_back(partial.toStdString());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "ffmpeg", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return {false, "the demo converts media with ffmpeg, which is not installed"};
    const int status = waitBounded(child, limit);
    if (status != 0 || !QFileInfo(partial).isFile() || QFileInfo(partial).size() == 0) {
        QFile::remove(partial);
        return {false, status < 0 ? "the conversion took too long" : "ffmpeg could not convert this input"};
    }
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
