#include "core/startup/recovery/runtime_diagnostics.h"

#include "fake_clock/fake_clock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class RuntimeDiagnosticsTest : public ::testing::Test {
protected:
    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = state.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The report's section of one log file, without its header line.
    QString section(const QString& report, const QString& relative)
    {
        const QString header = QStringLiteral("\n--- %1 ---\n").arg(relative);
        const qsizetype start = report.indexOf(header);
        if (start < 0) {
            return QStringLiteral("<no section>");
        }
        const qsizetype bodyStart = start + header.size();
        const qsizetype next = report.indexOf(QStringLiteral("\n--- "), bodyStart);
        return report.mid(bodyStart, next < 0 ? -1 : next - bodyStart);
    }

    ScopedFakeClock clock;
    QTemporaryDir state;
    const QString uiLog = QStringLiteral("ui/logs/velaro.log");
    const QString agentLog = QStringLiteral("node_agent/logs/bounded-v1/node_agent.log");
};

TEST_F(RuntimeDiagnosticsTest, HeaderAndUnavailableLogs)
{
    EXPECT_EQ(readRuntimeDiagnostics(std::nullopt, 2),
              QStringLiteral("Tolvane Full 1.0.11\nNode Agent 1.0.11\nOS: linux\n"
                             "UTC: 2026-01-01T00:00:00.000Z\nStart attempts: 2\nLogs: unavailable"));
}

TEST_F(RuntimeDiagnosticsTest, TailStartsWithAWholeLineOnlyWhenTheFileIsLonger)
{
    // Words, not one long run: a run of 48 or more base64 characters is dropped as a secret.
    const QByteArray filler = QByteArray("x ").repeated(5000).left(8192 - 6 - 5);
    const QByteArray exact = QByteArray("first\n") + filler + QByteArray("\nlast");
    ASSERT_EQ(exact.size(), 8192);
    write(uiLog, exact);
    EXPECT_TRUE(section(readRuntimeDiagnostics(state.path(), 0), uiLog).startsWith(QLatin1String("first\n")));

    write(uiLog, QByteArray("0") + exact);  // 8193 bytes: the partial first line goes
    const QString tail = section(readRuntimeDiagnostics(state.path(), 0), uiLog);
    EXPECT_TRUE(tail.startsWith(QLatin1String("x x x")));
    EXPECT_TRUE(tail.endsWith(QLatin1String("last\n")));

    write(uiLog, QByteArray("y ").repeated(4500));  // no line break in the last 8192 bytes
    EXPECT_EQ(section(readRuntimeDiagnostics(state.path(), 0), uiLog), QStringLiteral("\n"));
}

TEST_F(RuntimeDiagnosticsTest, TailIsCleaned)
{
    const QByteArray base64_48(48, 'A');
    const QByteArray base64_47(47, 'B');
    write(agentLog, "\x1B[31mred\x1B[0m line\n"
                    "key -----BEGIN PRIVATE KEY-----\nsecret\n-----END PRIVATE KEY----- tail\n"
                    "after\n" + base64_48 + "\n  " + base64_47 + "\n"
                    "open -----BEGIN CERT\nrest of text");
    const QString tail = section(readRuntimeDiagnostics(state.path(), 0), agentLog);
    EXPECT_EQ(tail, QStringLiteral("red line\nkey <key-redacted>\nafter\n  ") + QString::fromLatin1(base64_47) +
                        QStringLiteral("\nopen <key-redacted>\n"));
}

TEST_F(RuntimeDiagnosticsTest, MissingLinkedAndOutsideFilesAreNoted)
{
    QTemporaryDir outside;
    QFile(outside.filePath(QStringLiteral("node_agent.log"))).open(QIODevice::WriteOnly);
    QDir().mkpath(state.filePath(QStringLiteral("node_agent/logs/bounded-v1")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("node_agent.log")), state.filePath(agentLog)));
    // A real file reached through a linked folder lies outside the state folder.
    QDir().mkpath(outside.filePath(QStringLiteral("service")));
    QFile(outside.filePath(QStringLiteral("service/service.stderr.log"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("service")), state.filePath(QStringLiteral("node_agent/service"))));

    const QString report = readRuntimeDiagnostics(state.path(), 1);
    EXPECT_EQ(section(report, agentLog), QStringLiteral("[missing]\n"));
    EXPECT_EQ(section(report, QStringLiteral("node_agent/service/service.stderr.log")),
              QStringLiteral("[outside log root]\n"));
    EXPECT_EQ(section(report, QStringLiteral("node_agent/service/service.stdout.log")),
              QStringLiteral("[missing]\n"));
    EXPECT_EQ(section(report, uiLog), QStringLiteral("[missing]\n"));
}

TEST(RuntimeFeedbackUriTest, CutsAtAWholeCodePointWithinTheLimit)
{
    const QString notice = QStringLiteral("请发送此报告");
    QString diagnostics;
    for (int i = 0; i < 400; ++i) {
        diagnostics += QStringLiteral("a😀");
    }
    const QString address = runtimeFeedbackUri(notice, diagnostics, QStringLiteral("问题报告"));
    EXPECT_LE(address.size(), kRuntimeFeedbackUriLimit);
    EXPECT_GT(address.size(), kRuntimeFeedbackUriLimit - 13);  // an emoji encodes to 12 characters
    EXPECT_TRUE(address.startsWith(QStringLiteral("mailto:") + runtimeSupportMailAddress() + QStringLiteral("?subject=")));
    const QUrl url(address);
    const QString body = QUrl::fromPercentEncoding(address.mid(address.indexOf(QStringLiteral("&body=")) + 6).toLatin1());
    EXPECT_TRUE(body.startsWith(notice + QStringLiteral("\n\n")));
    const QString kept = body.mid(notice.size() + 2);
    EXPECT_TRUE(diagnostics.startsWith(kept));
    EXPECT_FALSE(kept.isEmpty());
    EXPECT_FALSE(kept.back().isHighSurrogate());

    const QString shortOne = runtimeFeedbackUri(notice, QStringLiteral("x y"), QStringLiteral("s"));
    EXPECT_TRUE(shortOne.endsWith(QStringLiteral("%0A%0Ax%20y")));
}

}  // namespace
}  // namespace tolvane
