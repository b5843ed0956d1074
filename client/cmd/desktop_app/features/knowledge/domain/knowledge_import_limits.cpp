/*
 * Turns the node agent's limits reply into the import dialog's value struct, clamping the two byte
 * sizes and passing the counts through as they come.
 */
#include "features/knowledge/domain/knowledge_import_limits.h"

#include <algorithm>
#include <limits>

namespace tolvane {

namespace {

qint64 signedSize(std::uint64_t bytes)
{
    // The minimum is taken while still unsigned: casting 2^63 first would give a negative size.
    return static_cast<qint64>(std::min<std::uint64_t>(bytes, std::numeric_limits<qint64>::max()));
}

} // namespace

KnowledgeImportLimits convertToKnowledgeImportLimits(const brivanta::facade::knowledge::GetImportLimitsResponse& reply)
{
    return {signedSize(reply.max_file_size_bytes()), reply.recommended_files_per_kb(),
        signedSize(reply.recommended_total_source_bytes()), reply.max_concurrent_processing(),
        reply.max_concurrent_task_executions(), reply.max_concurrent_ai_runs()};
}

} // namespace tolvane
