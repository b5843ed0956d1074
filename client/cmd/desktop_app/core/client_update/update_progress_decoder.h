#pragma once

// Splits the updater's standard error into lines and hands progress lines on; other lines are
// diagnostic output, tolerated up to a total. A final line without a newline is never parsed.
//
//   UpdateProgressDecoder decoder(onProgress);
//   decoder.add(chunk);   // FormatError: a line over 4096 bytes, over 64 KiB of diagnostics, or a
//                         // malformed progress line; errors of onProgress pass through

#include "core/client_update/update_progress.h"

#include <QByteArray>

namespace tolvane {

class UpdateProgressDecoder {
public:
    static constexpr qsizetype kMaxLineBytes = 4096;
    static constexpr qint64 kMaxDiagnosticBytes = 65536;

    explicit UpdateProgressDecoder(UpdateProgressCallback onProgress);

    void add(const QByteArray& chunk);

private:
    void finishLine();

    UpdateProgressCallback m_onProgress;
    QByteArray m_line;
    qint64 m_diagnosticBytes = 0;
};

}  // namespace tolvane
