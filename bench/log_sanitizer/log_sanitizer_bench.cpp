// Throughput of the log sanitiser against a plain copy of the same lines, measured in the same run.
// Prints "sanitiser / plain copy: <ratio>x" (how many times longer sanitising takes).
#include "core/log/log_sanitizer.h"

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// A mix of what the app logs: plain lines, lines with something to redact, and long ones.
QStringList sampleLines()
{
    QStringList lines{
        QStringLiteral("NodeAgentConn connected in 123 ms, channel ready"),
        QStringLiteral("gRPC call /brivanta.client.health.Health/Check finished with OK"),
        QStringLiteral("open /home/alice/Documents/My Report.pdf failed, retry later"),
        QStringLiteral("Authorization: Bearer eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2lnbmF0dXJl"),
        QStringLiteral("request api_key=\"abc def\" refresh_token=xyz123; client_secret: s3cr3t"),
        QString::fromUtf8("登录失败：password=hunter2，请重试"),
        QStringLiteral("using key ghp_0123456789abcdefABCDEF and sk-live-0123456789 at C:\\Users\\bob\\x.txt"),
        QStringLiteral("-----BEGIN PRIVATE KEY-----\nMIIEvQIBADANBg\n-----END PRIVATE KEY-----"),
    };
    lines.append(QString(3000, QLatin1Char('x')));
    lines.append(QStringLiteral("plain progress line %1 of %2 ").repeated(40));
    return lines;
}

qsizetype sink = 0;

// Nanoseconds for one pass over the lines, averaged over `passes`.
template <typename Work>
double passNs(const QStringList& lines, int passes, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int pass = 0; pass < passes; ++pass) {
        for (const QString& line : lines) {
            sink += work(line);
        }
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / passes;
}

}  // namespace

int main()
{
    const QStringList lines = sampleLines();
    const auto plainCopy = [](const QString& line) { return QString(line.constData(), line.size()).size(); };
    const auto sanitise = [](const QString& line) { return tolvane::sanitizeLogText(line).size(); };

    tolvane::sanitizeLogText(lines.first());  // compiles the patterns outside the measurement
    // Rounds alternate between the two so that load from other processes hits both alike; the
    // median ratio is printed.
    std::vector<double> ratios;
    for (int round = 0; round < 11; ++round) {
        const double copyNs = passNs(lines, 20'000, plainCopy);
        const double sanitiseNs = passNs(lines, 100, sanitise);
        ratios.push_back(sanitiseNs / copyNs);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    std::printf("sanitiser / plain copy: %.1fx\n", ratios[ratios.size() / 2]);
    return sink == 0 ? 1 : 0;
}
