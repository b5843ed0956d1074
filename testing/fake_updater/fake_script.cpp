/*
 * Picks a list of steps from a JSON script by command line and plays it on the process's own
 * standard streams. stepsFor chooses the list and runSteps carries it out in order, using raw
 * descriptors 0, 1 and 2 so that no buffering delays or reorders the bytes. The one state kept
 * between steps is the marker path for SIGTERM.
 */
#include "fake_script.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace fake_updater {

namespace {

// Global because a signal handler receives nothing but the signal number.
std::string g_termMarker;

// A write to a pipe may take only part of the text, so the loop goes on from where it stopped. On
// an error it gives up quietly and the script continues with its next step.
void writeAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<size_t>(n);
    }
}

void onTerm(int)
{
    // Only open, close and _exit are called here, since a handler may interrupt code that holds a
    // lock or is allocating. The exit code follows the shell's convention, 128 + 15 for SIGTERM.
    const int fd = ::open(g_termMarker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        ::close(fd);
    }
    ::_exit(143);
}

// Reads one byte at a time so that nothing after the newline is consumed; a second "readLine" step
// then gets the next line. The newline is kept, and end of input returns what came so far.
std::string readLine()
{
    std::string line;
    char byte = 0;
    while (line.size() < 128 && ::read(0, &byte, 1) == 1) {
        line.push_back(byte);
        if (byte == '\n') {
            break;
        }
    }
    return line;
}

}  // namespace

nlohmann::json stepsFor(const nlohmann::json& script, const std::vector<std::string>& args)
{
    if (args.empty()) {
        return nlohmann::json::array();
    }
    std::string component;
    // Starts after the command and stops one short of the end, so a trailing "--component" without
    // a value is ignored. If it is given twice, the last one wins.
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--component") {
            component = args[i + 1];
        }
    }
    // The more specific key comes first: "apply --component velaro" tries "apply:velaro", then
    // "apply". The lists are not merged.
    for (const std::string& key : {args[0] + ":" + component, args[0]}) {
        if (script.contains(key)) {
            return script[key];
        }
    }
    return nlohmann::json::array();
}

int runSteps(const nlohmann::json& steps)
{
    for (const nlohmann::json& step : steps) {
        if (step.contains("out")) {
            writeAll(1, step["out"].get<std::string>());
        } else if (step.contains("err")) {
            writeAll(2, step["err"].get<std::string>());
        } else if (step.contains("outRepeat") || step.contains("errRepeat")) {
            const bool toOut = step.contains("outRepeat");
            const std::string unit = step[toOut ? "outRepeat" : "errRepeat"].get<std::string>();
            std::string block;
            for (int i = 0; i < step["count"].get<int>(); ++i) {
                block += unit;
            }
            writeAll(toOut ? 1 : 2, block);
        } else if (step.contains("readLine")) {
            // Read before the file appears, so a test that waits for the file sees the whole line.
            const std::string line = readLine();
            const std::string path = step["readLine"].get<std::string>();
            // The temporary stream is closed at the end of this statement, so the line is complete
            // on disk before the rename makes it visible under its final name.
            std::ofstream(path + ".part", std::ios::binary) << line;
            std::rename((path + ".part").c_str(), path.c_str());
        } else if (step.contains("onTerm")) {
            // The path must be set before the handler is installed, as a signal may arrive right
            // after.
            g_termMarker = step["onTerm"].get<std::string>();
            std::signal(SIGTERM, onTerm);
        } else if (step.contains("sleepMs")) {
            std::this_thread::sleep_for(std::chrono::milliseconds(step["sleepMs"].get<int>()));
        } else if (step.contains("closeOut")) {
            ::close(1);
        } else if (step.contains("closeIn")) {
            ::close(0);
        } else if (step.contains("exit")) {
            return step["exit"].get<int>();
        }
    }
    return 0;
}

}  // namespace fake_updater
