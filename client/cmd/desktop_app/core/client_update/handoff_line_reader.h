#pragma once

// Reads the updater's one hand-off line from standard output chunks: at most 128 bytes, exactly
// one newline and nothing after it, one trailing carriage return dropped.
//
//   HandoffLineReader reader;
//   if (auto result = reader.add(chunk)) ...   // FormatError for anything else

#include "core/client_update/updater_handoff.h"

#include <QByteArray>

#include <optional>

namespace tolvane {

class HandoffLineReader {
public:
    // The result once a whole line has arrived; nothing while the line is incomplete.
    std::optional<UpdaterHandoffResult> add(const QByteArray& chunk);

private:
    QByteArray m_buffer;
};

}  // namespace tolvane
