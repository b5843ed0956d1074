/*
 * Collects bytes until a newline, then tries the line as progress and passes a parsed value to the
 * callback. The unfinished line and the diagnostic total carry over between calls, so chunks may
 * split a line, or a multibyte character, anywhere.
 */
#include "core/client_update/update_progress_decoder.h"

#include "core/utils/app_errors.h"

namespace tolvane {

UpdateProgressDecoder::UpdateProgressDecoder(UpdateProgressCallback onProgress) : m_onProgress(std::move(onProgress))
{
}

void UpdateProgressDecoder::add(const QByteArray& chunk)
{
    for (const char byte : chunk) {
        if (byte == '\n') {
            finishLine();
            continue;
        }
        m_line.append(byte);
        // Checking on each byte bounds the buffer even if no newline arrives: 4096 bytes pass and
        // the next one throws.
        if (m_line.size() > kMaxLineBytes) {
            throw FormatError(QStringLiteral("更新器进度消息超长"));
        }
    }
}

void UpdateProgressDecoder::finishLine()
{
    // Malformed UTF-8 is replaced, not refused: diagnostics may hold anything.
    const QString line = QString::fromUtf8(m_line);
    // The size is taken before the buffer is cleared, and clearing comes before parsing so that an
    // exception leaves no old line behind.
    const qint64 lineBytes = m_line.size();
    m_line.clear();
    if (const std::optional<UpdateProgress> progress = UpdateProgress::parse(line)) {
        m_onProgress(*progress);
        return;
    }
    // The extra 1 counts the newline, so even empty lines use up the allowance.
    m_diagnosticBytes += lineBytes + 1;
    if (m_diagnosticBytes > kMaxDiagnosticBytes) {
        throw FormatError(QStringLiteral("更新器诊断输出超长"));
    }
}

}  // namespace tolvane
