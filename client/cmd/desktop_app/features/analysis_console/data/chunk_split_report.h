#pragma once

// The text report of a chunk split run. Lengths are UTF-16 code units; the size and overlap lines
// show what was asked for, not what the worker did.

#include "features/analysis_assets/domain/supported_language.h"

#include "brivanta/client/plugins/analysis/analysis_chunk.pb.h"

#include <QList>
#include <QString>

namespace tolvane {

QString chunkSplitReport(const brivanta::client::plugins::analysis::ChunkSplitResponse& response,
    const QList<SupportedLanguage>& languages, int maxChunkSize, int overlapSize);

// A chunk's content as the details show it: whole up to 100 code units, else the first 100 and
// "..." (one less when the cut would split a surrogate pair).
QString chunkContentPreview(const QString& content);

} // namespace tolvane
