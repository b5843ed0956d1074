#pragma once

#include "core/update/node_process_record.h"

#include <QString>

#include <optional>

namespace tolvane {

// The node agent's pid file: a regular file (links are not followed) of at most 8192 bytes whose
// UTF-8 text decodes as a process record; anything else means that no process is known.
std::optional<NodeProcessRecord> readProcessRecordFile(const QString& path);

}  // namespace tolvane
