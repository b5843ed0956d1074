/*
 * Builds the plain-text problem report and the mail address that carries it.
 * readRuntimeDiagnostics writes a short header, then passes each listed log through logSection,
 * which checks where the file really lies, reads its end with readTail and cleans it. A log that
 * cannot be used becomes a bracketed note in its section, so one bad file does not cost the rest
 * of the report. runtimeFeedbackUri works on finished text and reads no files.
 */
#include "core/startup/recovery/runtime_diagnostics.h"

#include "core/async/clock.h"
#include "core/log/log_tail_cleaner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#ifndef TOLVANE_SUPPORT_MAIL
#define TOLVANE_SUPPORT_MAIL "support@mirovex.net"
#endif

namespace tolvane {

namespace {

constexpr const char* kAppVersion = "1.0.11";

QString operatingSystemName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

// A file-system problem with one log file: noted in the report, which goes on.
struct UnreadableLog {};

QString readTail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw UnreadableLog{};
    }
    const qint64 length = file.size();
    // A 10000-byte log is read from offset 1808, a 5000-byte one from 0.
    if (!file.seek(qMax<qint64>(length - kRuntimeLogTailBytes, 0))) {
        throw UnreadableLog{};
    }
    const QByteArray bytes = file.read(kRuntimeLogTailBytes);
    // An empty log may also give null bytes, so the file's error state decides whether the read
    // failed.
    if (bytes.isNull() && file.error() != QFileDevice::NoError) {
        throw UnreadableLog{};
    }
    QString text = QString::fromUtf8(bytes);  // malformed sequences become U+FFFD
    // A cut at a byte offset can land inside a line or a UTF-8 sequence; dropping the text up to
    // the first line break removes both. A file of exactly 8192 bytes was not cut and stays whole.
    if (length > kRuntimeLogTailBytes) {
        // Start the tail with a whole line.
        const qsizetype firstBreak = text.indexOf(QLatin1Char('\n'));
        text = firstBreak < 0 ? QString() : text.mid(firstBreak + 1);
    }
    return text;
}

QString logSection(const QString& stateFolder, const QString& relativePath)
{
    const QString path = QDir(stateFolder).filePath(QDir::toNativeSeparators(relativePath));
    const QFileInfo info(path);
    // isFile() follows links, so a link to a regular file would pass without the separate
    // isSymLink() test.
    if (info.isSymLink() || !info.isFile()) {
        return QStringLiteral("[missing]\n");
    }
    const QString root = QFileInfo(stateFolder).canonicalFilePath();
    const QString real = info.canonicalFilePath();
    if (root.isEmpty() || real.isEmpty()) {
        return QStringLiteral("[unreadable]\n");
    }
    // Both paths are canonical, so linked folders on the way are already resolved. The added slash
    // keeps a sibling such as /data/state-old from passing as inside /data/state.
    if (!real.startsWith(root + QLatin1Char('/'))) {
        return QStringLiteral("[outside log root]\n");
    }
    try {
        return cleanLogTail(readTail(path)).join(QLatin1Char('\n')) + QLatin1Char('\n');
    } catch (const UnreadableLog&) {
        return QStringLiteral("[unreadable]\n");
    }
}

}  // namespace

const QStringList& runtimeDiagnosticLogFiles()
{
    static const QStringList files{
        QStringLiteral("node_agent/logs/bounded-v1/node_agent.log"),
        QStringLiteral("node_agent/service/service.stderr.log"),
        QStringLiteral("node_agent/service/service.stdout.log"),
        QStringLiteral("ui/logs/velaro.log"),
    };
    return files;
}

QString readRuntimeDiagnostics(const std::optional<QString>& stateFolder, int startAttempts)
{
    QString text;
    text += QStringLiteral("Tolvane Full %1\n").arg(QLatin1String(kAppVersion));
    text += QStringLiteral("Node Agent %1\n").arg(QLatin1String(kAppVersion));
    text += QStringLiteral("OS: %1\n").arg(operatingSystemName());
    text += QStringLiteral("UTC: %1\n").arg(clock().nowUtc().toString(Qt::ISODateWithMs));
    text += QStringLiteral("Start attempts: %1\n").arg(startAttempts);
    if (!stateFolder) {
        return text + QStringLiteral("Logs: unavailable");
    }
    for (const QString& relative : runtimeDiagnosticLogFiles()) {
        text += QStringLiteral("\n--- %1 ---\n").arg(relative);
        text += logSection(*stateFolder, relative);
    }
    return text;
}

QString runtimeSupportMailAddress()
{
    return QStringLiteral(TOLVANE_SUPPORT_MAIL);
}

QString runtimeFeedbackUri(const QString& notice, const QString& diagnostics, const QString& subject)
{
    // Percent-encoding works character by character, so the address grows by each code point's
    // encoded length and the limit can be checked without re-encoding the whole body.
    const QString prefix = QStringLiteral("mailto:") + runtimeSupportMailAddress() +
        QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
        QStringLiteral("&body=");
    QString body = notice + QStringLiteral("\n\n");
    // The notice is counted first and kept whole; the diagnostics get what is left.
    qsizetype length = prefix.size() + QUrl::toPercentEncoding(body).size();
    qsizetype i = 0;
    while (i < diagnostics.size()) {
        // Half a surrogate pair cannot be encoded by itself, so both halves are taken in one step.
        const bool pair = diagnostics.at(i).isHighSurrogate() && i + 1 < diagnostics.size() &&
            diagnostics.at(i + 1).isLowSurrogate();
        const QString codePoint = diagnostics.mid(i, pair ? 2 : 1);
        // A letter adds 1, a line break 3 (%0A) and a three-byte character 9. From 1795, a line
        // break still fits at 1798, but a three-byte character would then give 1807 and end the
        // loop.
        const qsizetype grown = length + QUrl::toPercentEncoding(codePoint).size();
        if (grown > kRuntimeFeedbackUriLimit) {
            break;
        }
        body += codePoint;
        length = grown;
        i += codePoint.size();
    }
    return prefix + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

}  // namespace tolvane
