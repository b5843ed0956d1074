#include "testing/fake_node_agent_management/management_commands.h"

#include "testing/fake_node_agent_management/fake_agent_home.h"
#include "testing/fake_node_agent_management/fake_faults.h"
#include "testing/fake_node_agent_management/fake_process_record.h"
#include "testing/fake_node_agent_management/fake_service.h"

#include <QFile>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <iterator>

namespace tolvane::testing {

namespace {

QByteArray readStandardInput()
{
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    return QByteArray::fromStdString(text);
}

void appendCommandLog(const FakeAgentHome& home, const QStringList& arguments)
{
    writeFakeFile(home.stateDir() + QStringLiteral("/.keep"), {});
    QFile log(home.stateDir() + QStringLiteral("/commands.log"));
    if (log.open(QIODevice::Append)) {
        log.write(arguments.join(QLatin1Char(' ')).toUtf8() + '\n');
    }
}

QByteArray dump(const nlohmann::ordered_json& value)
{
    return QByteArray::fromStdString(value.dump());
}

QByteArray serviceStatusAnswer(const FakeAgentHome& home, FakeFault fault)
{
    const FakeServiceState state = fakeServiceState(home);
    nlohmann::ordered_json answer{{"manager", "fake-service-manager"}, {"installed", state.installed}};
    if (fault == FakeFault::BadFields) {
        answer["running"] = "yes";
    } else {
        answer["running"] = state.running;
    }
    return dump(answer);
}

// The effect of one service sub-command; false when it cannot be done.
bool applyServiceCommand(const FakeAgentHome& home, const QStringList& arguments)
{
    const QString& action = arguments.at(1);
    if (action == QLatin1String("install")) {
        if (arguments.size() != 4 || arguments.at(2) != QLatin1String("--executable")) {
            return false;
        }
        writeFakeFile(home.serviceInstalledFile(), arguments.at(3).toUtf8());
        return startFakeService(home);
    }
    if (action == QLatin1String("start")) {
        return fakeServiceState(home).installed && startFakeService(home);
    }
    if (action == QLatin1String("stop")) {
        stopFakeService(home);
        return true;
    }
    if (action == QLatin1String("uninstall")) {
        stopFakeService(home);
        QFile::remove(home.serviceInstalledFile());
        return true;
    }
    return action == QLatin1String("status");
}

int runServiceCommand(const FakeAgentHome& home, const QStringList& arguments, FakeFault fault)
{
    const QString command = arguments.mid(0, 2).join(QLatin1Char(' '));
    if (fault == FakeFault::Ignore) {
        return answerFakeCommand(home, fault, arguments.at(1) == QLatin1String("status") ? serviceStatusAnswer(home, fault) : QByteArray());
    }
    if (!applyServiceCommand(home, arguments) || fault == FakeFault::FailAfterEffect) {
        return failFakeCommand(command);
    }
    const QByteArray answer =
        arguments.at(1) == QLatin1String("status") ? serviceStatusAnswer(home, fault) : QByteArray();
    return answerFakeCommand(home, fault, answer);
}

int runProcessCommand(const FakeAgentHome& home, const QStringList& arguments, FakeFault fault)
{
    const QString command = arguments.join(QLatin1Char(' '));
    const std::optional<FakeRecordIdentity> record = parseFakeRecordIdentity(readStandardInput());
    if (!record) {
        return failFakeCommand(command + QStringLiteral(": no process record"));
    }
    if (arguments.at(1) == QLatin1String("stop")) {
        if (fault == FakeFault::FailAfterEffect || fault == FakeFault::None) {
            terminateFakeProcess(record->pid);
        }
        return fault == FakeFault::FailAfterEffect ? failFakeCommand(command) : answerFakeCommand(home, fault, {});
    }
    const nlohmann::ordered_json answer{
        {"pid", record->pid + (fault == FakeFault::WrongPid ? 1 : 0)},
        {"instance", (fault == FakeFault::WrongInstance ? randomFakeInstance() : record->instance).toStdString()},
        {"running", isFakeProcessAlive(record->pid)},
    };
    return answerFakeCommand(home, fault, dump(answer));
}

}  // namespace

bool isFakeManagementCommand(const QStringList& arguments)
{
    return !arguments.isEmpty() && (arguments.first() == QLatin1String("service") ||
                                    arguments.first() == QLatin1String("process") ||
                                    arguments.first() == QLatin1String("-version"));
}

int runFakeManagementCommand(const QStringList& arguments)
{
    const FakeAgentHome home = FakeAgentHome::fromEnvironment();
    if (!home.isValid() || arguments.isEmpty()) {
        return failFakeCommand(QStringLiteral("command without BRIVANTA_HOME"));
    }
    appendCommandLog(home, arguments);
    if (arguments.first() == QLatin1String("-version")) {
        const QByteArray version = qEnvironmentVariable("FAKE_NODE_AGENT_VERSION", QStringLiteral("1.0.0")).toUtf8();
        std::printf("Node Agent v%s (fake)\n", version.constData());
        return 0;
    }
    if (arguments.size() < 2) {
        return failFakeCommand(arguments.join(QLatin1Char(' ')));
    }
    const QString command = arguments.at(0) + QLatin1Char('-') + arguments.at(1);
    const FakeFault fault = takeFakeFault(home, command);
    if (fault == FakeFault::Fail) {
        return failFakeCommand(arguments.mid(0, 2).join(QLatin1Char(' ')));
    }
    if (fault == FakeFault::Hang) {
        hangFakeCommand(home);
    }
    if (arguments.first() == QLatin1String("service")) {
        return runServiceCommand(home, arguments, fault);
    }
    if (arguments.size() == 2 && (arguments.at(1) == QLatin1String("status") || arguments.at(1) == QLatin1String("stop"))) {
        return runProcessCommand(home, arguments, fault);
    }
    return failFakeCommand(arguments.join(QLatin1Char(' ')));
}

QString writeFakeAgentRuntimeFiles(int port)
{
    const FakeAgentHome home = FakeAgentHome::fromEnvironment();
    const QString instance = randomFakeInstance();
    writeFakeFile(home.portFile(), QByteArray::number(port));
    writeFakeFile(home.pidFile(), fakeProcessRecordForSelf(instance));
    return instance;
}

void removeFakeAgentRuntimeFiles(const QString& instance)
{
    const FakeAgentHome home = FakeAgentHome::fromEnvironment();
    const auto current = parseFakeRecordIdentity(readFakeFile(home.pidFile()).toUtf8());
    if (current && current->instance == instance) {
        QFile::remove(home.pidFile());
        QFile::remove(home.portFile());
    }
}

int runFakeIdleAgent()
{
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigaddset(&ending, SIGINT);
    ::sigprocmask(SIG_BLOCK, &ending, nullptr);
    const QString instance = writeFakeAgentRuntimeFiles(qEnvironmentVariableIntValue("FAKE_NODE_AGENT_PORT") > 0
                                                            ? qEnvironmentVariableIntValue("FAKE_NODE_AGENT_PORT")
                                                            : 65000);
    int received = 0;
    ::sigwait(&ending, &received);
    removeFakeAgentRuntimeFiles(instance);
    return 0;
}

}  // namespace tolvane::testing
