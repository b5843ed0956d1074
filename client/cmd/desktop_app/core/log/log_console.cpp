/*
 * Encodes the line before taking the lock, then writes and flushes under it, so concurrent lines
 * do not mix.
 */
#include "core/log/log_console.h"

#include <cstdio>
#include <mutex>

namespace tolvane {

void standardOutputConsole(const QString& line)
{
    static std::mutex mutex;
    const QByteArray bytes = line.toUtf8() + '\n';
    const std::lock_guard lock(mutex);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace tolvane
