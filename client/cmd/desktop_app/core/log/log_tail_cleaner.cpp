/*
 * Cleans a log tail in two passes, first over the whole text for what spans lines, then line by
 * line.
 */
#include "core/log/log_tail_cleaner.h"

#include "core/log/log_sanitizer.h"

#include <QRegularExpression>

namespace tolvane {

QStringList cleanLogTail(const QString& tail)
{
    // One compiled copy per thread: tails are read on workers.
    thread_local const QRegularExpression colour(QStringLiteral("\\x1B\\[[0-9;]*[A-Za-z]"));
    // A block without an END marker is removed through the end of the text.
    thread_local const QRegularExpression keyBlock(QStringLiteral("-----BEGIN[\\s\\S]*?(?:-----END[^\\n]*|\\z)"));
    // Catches key lines whose BEGIN marker was cut off with the start of the tail.
    thread_local const QRegularExpression base64Line(QStringLiteral("^\\s*[A-Za-z0-9+/=]{48,}\\s*$"));
    QString text = tail;
    text.remove(colour);
    text.replace(keyBlock, QStringLiteral("<key-redacted>"));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!base64Line.match(line).hasMatch()) {
            lines.append(sanitizeLogText(line));
        }
    }
    return lines;
}

}  // namespace tolvane
