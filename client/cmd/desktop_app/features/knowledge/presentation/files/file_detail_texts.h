#pragma once

// Small rules of the file detail and chunk viewer: the shortened digest, the OCR engine's label
// (left out when it reads as "not specified" in the language in force), the chunk viewer's first
// page size and its copy-all text.
//
//   row->setValue(shortDigest(file.fileSha256));   // first 16 characters and "..."

#include "features/knowledge/domain/chunk_list_result.h"

#include <QString>

#include <optional>
#include <vector>

namespace tolvane {

QString shortDigest(const QString& sha256);
QString ocrEngineLabel(int ocrType);
// Whether the detail shows the engine row: not when its label is the current "not specified".
bool showsOcrEngineRow(int ocrType);

inline constexpr int kChunkPageSize = 50;
// Large enough that the wanted chunk comes with the first page.
int firstChunkPageSize(std::optional<int> initialChunkIndex);
QString copyAllChunksText(const std::vector<ChunkItem>& chunks);

} // namespace tolvane
