/*
 * Runs a pulseaudio child process whose script, socket and runtime files live in a temporary
 * folder, and points this process at it. start() writes the script, launches the daemon, waits for
 * the socket file, then polls with pactl until the daemon answers. pactl() and server() build on
 * the same socket path, so they are of use only once start() has succeeded.
 */
#include "testing/fake_media_peer/private_pulse_daemon.h"

#include "testing/fake_node_agent/pump_until.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace tolvane::test {

PrivatePulseDaemon::PrivatePulseDaemon() = default;

// Waits after the kill so that the daemon is gone before the members are destroyed; daemon_ goes
// first, then dir_ removes the folder.
PrivatePulseDaemon::~PrivatePulseDaemon()
{
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
}

QString PrivatePulseDaemon::server() const
{
    return QStringLiteral("unix:") + dir_.filePath(QStringLiteral("native"));
}

bool PrivatePulseDaemon::start()
{
    if (!dir_.isValid()) {
        return false;
    }
    const QString script = dir_.filePath(QStringLiteral("default.pa"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The order counts: a sink must be loaded before it, or its monitor, can be made a default.
    // Anonymous access spares clients the authentication cookie.
    file.write(QStringLiteral("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                              "load-module module-null-sink sink_name=voice_speaker sink_properties=device.description=Speaker\n"
                              "load-module module-null-sink sink_name=voice_microphone sink_properties=device.description=Microphone\n"
                              "set-default-sink voice_speaker\n"
                              "set-default-source voice_microphone.monitor\n")
                   .arg(dir_.filePath(QStringLiteral("native")))
                   .toUtf8());
    // Closing flushes the script to disk before the daemon reads it.
    file.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the daemon away from the user's own PulseAudio settings and runtime files.
    environment.insert(QStringLiteral("HOME"), dir_.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.filePath(QStringLiteral("runtime")));
    // No session bus: parallel daemons would all claim its one PulseAudio name (reached through
    // the bus address, or autolaunched through the display).
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    daemon_.setProcessEnvironment(environment);
    // Merged so that readAll() below also returns what the daemon wrote to standard error.
    daemon_.setProcessChannelMode(QProcess::MergedChannels);
    // Staying in the foreground keeps the daemon a direct child that the destructor can kill, and
    // an idle time of -1 stops it from exiting while no client is connected.
    daemon_.start(QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--disable-shm=yes"), QStringLiteral("--use-pid-file=no"), QStringLiteral("--file=") + script});
    if (!daemon_.waitForStarted(5000)) {
        return false;
    }
    const QString socket = dir_.filePath(QStringLiteral("native"));
    // Also ends when the daemon exits, so a failed launch doesn't use up the whole wait; the
    // second check tells the two cases apart.
    if (!pumpUntil([&] { return QFileInfo::exists(socket) || daemon_.state() == QProcess::NotRunning; })
        || !QFileInfo::exists(socket)) {
        std::fprintf(stderr, "pulseaudio did not come up:\n%s\n", daemon_.readAll().constData());
        return false;
    }
    // Process-wide, so PulseAudio clients that connect from this process later reach the private
    // daemon.
    qputenv("PULSE_SERVER", server().toUtf8());
    // The socket exists before the daemon takes connections.
    if (!pumpUntil([&] { return pactl({QStringLiteral("info")}); })) {
        std::fprintf(stderr, "pactl could not reach the private daemon (%s):\n%s\n",
            daemon_.state() == QProcess::NotRunning ? "exited" : "running", daemon_.readAll().constData());
        return false;
    }
    return true;
}

// Blocks for up to 10 seconds. A missing tool, a timeout, a crash and a nonzero exit code all give
// false. The server is set explicitly, so the call doesn't depend on this process's own
// PULSE_SERVER.
bool PrivatePulseDaemon::pactl(const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PULSE_SERVER"), server());
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("pactl"), arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The name goes into the module argument as is, so it must not contain spaces. The module index
// that pactl prints is not kept; the sink lasts as long as the daemon unless a test unloads it
// through pactl().
bool PrivatePulseDaemon::loadNullSink(const QString& name)
{
    return pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + name});
}

} // namespace tolvane::test
