/*
 * Lets a file choose how a fake command misbehaves. takeFakeFault turns the command's fault file
 * into a FakeFault, and the other functions act one out: fail, hang, or answer with altered output
 * or a lingering child.
 */
#include "testing/fake_node_agent_management/fake_faults.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace tolvane::testing {

namespace {

struct FaultName {
    const char* word;
    FakeFault fault;
};

constexpr FaultName kFaultNames[] = {
    {"fail", FakeFault::Fail},
    {"fail-after-effect", FakeFault::FailAfterEffect},
    {"hang", FakeFault::Hang},
    {"invalid-utf8", FakeFault::InvalidUtf8},
    {"grandchild", FakeFault::Grandchild},
    {"oversized", FakeFault::Oversized},
    {"wrong-pid", FakeFault::WrongPid},
    {"wrong-instance", FakeFault::WrongInstance},
    {"not-object", FakeFault::NotObject},
    {"bad-fields", FakeFault::BadFields},
    {"ignore", FakeFault::Ignore},
};

void writeStandardOutput(const QByteArray& bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace

FakeFault takeFakeFault(const FakeAgentHome& home, const QString& command)
{
    const QString path = home.faultFile(command);
    const QStringList words = readFakeFile(path).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return FakeFault::None;
    }
    // Without "once" the file stays and the fault repeats. With "hang once", this call returns
    // Hang and the next finds no file and returns None.
    if (words.contains(QStringLiteral("once"))) {
        QFile::remove(path);
    }
    for (const FaultName& name : kFaultNames) {
        // Only the first word picks the fault, so it has to come before "once".
        if (words.first() == QLatin1String(name.word)) {
            return name.fault;
        }
    }
    return FakeFault::None;
}

int failFakeCommand(const QString& command)
{
    std::fprintf(stderr, "fake %s failed", command.toUtf8().constData());
    return 3;
}

void hangFakeCommand(const FakeAgentHome& home)
{
    // Written before the wait, so whoever sees the marker can read the pid of the process that
    // hangs.
    writeFakeFile(home.hangingMarker(), QByteArray::number(::getpid()));
    // pause() returns after a handled signal, hence the loop.
    while (true) {
        ::pause();
    }
}

int answerFakeCommand(const FakeAgentHome& home, FakeFault fault, const QByteArray& answer)
{
    switch (fault) {
    case FakeFault::InvalidUtf8:
        // Neither byte can occur anywhere in valid UTF-8.
        writeStandardOutput(QByteArrayLiteral("\xff\xfe"));
        return 0;
    case FakeFault::Oversized:
        writeStandardOutput(QByteArray(2 * 1024 * 1024, 'x'));
        return 0;
    case FakeFault::NotObject:
        writeStandardOutput(QByteArrayLiteral("[]"));
        return 0;
    case FakeFault::Grandchild:
        // The child inherits standard output and holds it open for up to 30 seconds, so a reader
        // waiting for end of file waits on after this command has exited.
        if (const pid_t child = ::fork(); child == 0) {
            ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        } else if (child > 0) {
            writeFakeFile(home.grandchildPidFile(), QByteArray::number(child));
        }
        writeStandardOutput(answer);
        return 0;
    // Faults without a case here, such as WrongPid, leave the given answer unchanged.
    default:
        writeStandardOutput(answer);
        return 0;
    }
}

}  // namespace tolvane::testing
