/*
 * Declares the inputs of the three debug calls and the functions that turn them into requests. A
 * caller fills an input struct, whose defaults already give a complete request apart from the
 * text, and passes it with the routing scope where the request carries a space. The builders only
 * read their arguments and return a new message, so one input can be used again.
 */
#pragma once

// The requests of the analysis debug calls. Requests that carry a space send the routing scope's
// space id trimmed of white space, or "public" when that leaves nothing.

#include "core/services/capability_routing_scope.h"

#include "brivanta/client/plugins/analysis/analysis_chunk.pb.h"
#include "brivanta/client/plugins/analysis/analysis_language.pb.h"
#include "brivanta/client/plugins/analysis/analysis_tokenize.pb.h"

#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

std::string debugSpaceIdOf(const CapabilityRoutingScope& scope);

// The defaults ask for sentence mode, at most 500 per chunk and no overlap. Nothing here compares
// the overlap with the chunk size.
struct ChunkSplitDebugInput {
    std::optional<QString> language;
    int maxChunkSize = 500;
    brivanta::client::plugins::analysis::ChunkSplitMode mode =
        brivanta::client::plugins::analysis::CHUNK_SPLIT_MODE_SENTENCE;
    std::optional<QString> modelId;
    int overlapSize = 0;
    QString text;
};

struct TokenizeDebugInput {
    QString text;
    QList<brivanta::client::plugins::analysis::AnalysisFeature> features;
    bool includePos = false;
    bool includeStopwords = false;
    std::optional<QString> language;
    std::optional<QString> modelId;
    // The two limits and enforceLength are sent independently: limits set while the flag is false
    // still go out, and a minimum above the maximum isn't caught here.
    int minTokenLength = 0;
    int maxTokenLength = 0;
    bool enforceLength = false;
};

// Has no space, which is why its builder takes no scope.
struct DetectLanguageDebugInput {
    std::optional<QString> modelId;
    QString text;
    double confidenceThreshold = 0;
};

brivanta::client::plugins::analysis::ChunkSplitRequest buildChunkSplitDebugRequest(const ChunkSplitDebugInput& input,
    const CapabilityRoutingScope& scope);
brivanta::client::plugins::analysis::TokenizeRequest buildTokenizeDebugRequest(const TokenizeDebugInput& input,
    const CapabilityRoutingScope& scope);
brivanta::client::plugins::analysis::DetectLanguageRequest buildDetectLanguageDebugRequest(
    const DetectLanguageDebugInput& input);

} // namespace tolvane
