#pragma once

// A PulseAudio daemon of the test's own: its own runtime folder and socket, no system daemon, two
// null sinks ("voice_speaker", the default sink, and "voice_microphone", whose monitor is the
// default source). The process points PULSE_SERVER at it; the destructor kills the daemon.
//
//   PrivatePulseDaemon pulse;
//   ASSERT_TRUE(pulse.start());
//   pulse.loadNullSink("voice_headset");         // a device change

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tolvane::test {

class PrivatePulseDaemon {
public:
    PrivatePulseDaemon();
    ~PrivatePulseDaemon();

    // Starts the daemon and waits (bounded) for its socket; false when it did not come up.
    bool start();
    // Runs pactl against the daemon; true when it succeeded.
    bool pactl(const QStringList& arguments);
    bool loadNullSink(const QString& name);
    QString server() const;

private:
    QTemporaryDir dir_;
    QProcess daemon_;
};

} // namespace tolvane::test
