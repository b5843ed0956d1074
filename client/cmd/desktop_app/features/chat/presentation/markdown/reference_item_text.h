#pragma once

// The texts of one reference under an answer: its title (the chunk's, else its file's name), the
// file name when it says something the title does not, and the relevance chip.

#include "features/chat/domain/stream_payloads.h"

#include <QString>

#include <optional>

namespace tolvane {

QString referenceDisplayTitle(const ReferenceChunk& chunk);
// Empty when there is no file name or it is already the title.
QString referenceFileNameLine(const ReferenceChunk& chunk);
// "相关度 87%" for 0.873; none for a score of 0 or less. Halves round away from zero.
std::optional<QString> referenceScoreText(double score);
// A file the reference file action can resolve or download.
bool referenceHasFileAction(const ReferenceChunk& chunk);

}  // namespace tolvane
