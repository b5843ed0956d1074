#pragma once

// What a tapped link in an answer means. Only "citation:<id>" links do anything: they name the
// reference chunk the answer cites. Chunks that share a citation id must be the same evidence,
// or the link is ambiguous and ignored.
//
//   if (auto chunk = citedChunk(href, message.ragResult->references)) showReference(*chunk);

#include "features/chat/domain/stream_payloads.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

// The citation id of a link target, none for any other link and for an empty id.
std::optional<QString> citationIdOf(const QString& href);

// Same content, ids, source and title, and files that name the same source: file names and the
// peers offering it do not count. A file without a usable identity matches nothing.
bool sameEvidence(const ReferenceChunk& a, const ReferenceChunk& b);

// The first chunk the link cites when every chunk with that id is the same evidence.
std::optional<ReferenceChunk> citedChunk(const QString& href, const QList<ReferenceChunk>& chunks);

}  // namespace tolvane
