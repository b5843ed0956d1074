// The readiness wait in fake time, with a scripted probe and process record.

#include "core/connection/security/local_readiness.h"

#include "core/connection/transport/local_transport_error.h"
#include "testing/fake_clock/drive_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using namespace std::chrono_literals;
using namespace brivanta::client::common;

// Builds a record whose fields are fixed apart from the instance, so two records made here differ
// only when their instance texts differ.
NodeProcessRecord recordWith(const char* instance)
{
    NodeProcessRecord record;
    record.pid = 42;
    record.started = 1'700'000'000;
    record.bootId = QStringLiteral("boot");
    record.executable = QStringLiteral("/opt/node_agent");
    record.owner = QStringLiteral("501");
    record.instance = QString::fromLatin1(instance);
    return record;
}

class LocalReadiness : public ::testing::Test {
protected:
    // Both folders lie under the temporary home, so the port file read by the wait is the one
    // writePort puts at run/node_agent/port.
    ComponentPaths paths() const
    {
        return ComponentPaths({QStringLiteral("/usr/bin/tolvane"), {}, QStringLiteral("linux"),
            home.filePath(QStringLiteral("data")), home.filePath(QStringLiteral("run"))});
    }
    QString portFile() const { return home.filePath(QStringLiteral("run/node_agent/port")); }
    // Returns void because a fatal gtest assertion needs it; a failed open leaves just this
    // helper. The file is flushed and closed when it goes out of scope, before the wait starts.
    void writePort(const QByteArray& text)
    {
        QDir().mkpath(home.filePath(QStringLiteral("run/node_agent")));
        QFile file(portFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Runs the wait; the local code of its time-out, 0 when ready.
    int wait(std::chrono::milliseconds timeout)
    {
        // Answers true for any record, so a dead process is never the cause of a time-out in these
        // tests.
        auto isAlive = [](const NodeProcessRecord&) -> QCoro::Task<bool> { co_return true; };
        auto read = [this]() -> QCoro::Task<std::optional<NodeProcessRecord>> {
            ++recordReads;
            // The count is raised first, so read n takes entry n - 1 and the last entry repeats
            // once the script runs out. With a, b, b the fourth read gives b again. An empty
            // script means no record.
            co_return records.empty() ? std::nullopt : std::optional(records[std::min<std::size_t>(recordReads - 1, records.size() - 1)]);
        };
        auto probe = [this](const QString& executable, int port, std::chrono::milliseconds probeTimeout) -> QCoro::Task<void> {
            // Noted before the scripted failure is thrown, so failed probes count too.
            probes.push_back({executable, port, probeTimeout});
            if (probeFailure) {
                throw localTransportError(*probeFailure);
            }
            co_return;
        };
        try {
            // Drives the task on the fake clock, so a wait of 30 s costs no real time.
            driveTask(clock, waitForLocalReadiness(isAlive, paths(), read, timeout, probe));
            return 0;
        } catch (const LocalReadinessTimeout& timeoutError) {
            return timeoutError.lastCode;
        }
    }

    struct Probe {
        QString executable;
        int port;
        std::chrono::milliseconds timeout;
    };

    QTemporaryDir home;
    ScopedFakeClock clock;
    std::vector<NodeProcessRecord> records;
    // gtest builds a new fixture for each test, so the script starts at its first record without a
    // reset.
    std::size_t recordReads = 0;
    std::optional<ErrorCode> probeFailure;
    std::vector<Probe> probes;
};

TEST_F(LocalReadiness, WithoutPortFileTimesOutWithDiscoveryUnavailable)
{
    records = {recordWith("a")};
    EXPECT_EQ(wait(3s), ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE);
    // The wait uses up exactly its 3 s and does not overshoot.
    EXPECT_EQ(clock.nowMs(), 3'000);
    EXPECT_TRUE(probes.empty());
    EXPECT_EQ(localReadinessTimeoutMessage(ERROR_CODE_LOCAL_DISCOVERY_UNAVAILABLE), QStringLiteral("本地服务尚未就绪 (BV-4008)"));
}

TEST_F(LocalReadiness, ReadyAfterAProofWithRecordAndPortUnchanged)
{
    records = {recordWith("a")};
    writePort("50123\n");
    EXPECT_EQ(wait(30s), 0);
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].port, 50123);
    EXPECT_EQ(probes[0].timeout, 5s);
    // The path comes from the data folder, not from the record, whose executable is
    // /opt/node_agent.
    EXPECT_EQ(probes[0].executable, home.filePath(QStringLiteral("data/components/node_agent/runtime/node_agent")));
}

TEST_F(LocalReadiness, ARestartDuringTheProofPollsAgain)
{
    // The first probe follows a, but the next read gives b, so that proof is dropped. The second
    // round reads b before and after its probe and is accepted.
    records = {recordWith("a"), recordWith("b"), recordWith("b")};
    writePort("50123");
    EXPECT_EQ(wait(30s), 0);
    EXPECT_EQ(probes.size(), 2u);
    // One pause of 200 ms lies between the two rounds; the scripted probe itself takes no fake
    // time.
    EXPECT_EQ(clock.nowMs(), 200);
}

TEST_F(LocalReadiness, ProbeFailuresBecomeTheLastReasonAndTheLastProbeGetsTheRemainingTime)
{
    records = {recordWith("a")};
    writePort("50123");
    probeFailure = ERROR_CODE_LOCAL_IDENTITY_MISMATCH;
    EXPECT_EQ(wait(1'100ms), ERROR_CODE_LOCAL_IDENTITY_MISMATCH);
    // Rounds start 200 ms apart, so the last begins at 1000 ms and has 1100 - 1000 = 100 ms left,
    // less than the usual 5 s.
    EXPECT_EQ(probes.back().timeout, 100ms);
}

TEST(LocalPortFile, AcceptsOnlyShortDecimalPortsInRange)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("port"));
    // Blanks around the number are dropped but count towards the length: 15 spaces and a digit
    // make 16 bytes and pass, while 16 spaces and a digit make 17 and are refused.
    const std::vector<std::pair<QByteArray, std::optional<int>>> cases{{"8080", 8080}, {" 65535 \n", 65535},
        {"0", std::nullopt}, {"65536", std::nullopt}, {"12ab", std::nullopt}, {"", std::nullopt},
        {QByteArray(15, ' ') + "1", 1}, {QByteArray(16, ' ') + "1", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        EXPECT_EQ(readLocalPortFile(path), expected) << text.toStdString();
    }
    EXPECT_EQ(readLocalPortFile(folder.filePath(QStringLiteral("missing"))), std::nullopt);
}

} // namespace
} // namespace tolvane
