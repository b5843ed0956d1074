/*
 * Copies the inputs of the debug views into protobuf requests for splitting, tokenising and
 * language detection. Texts are converted to UTF-8, absent options become empty strings, and
 * numbers are passed on without a range check. The split and tokenise requests also take their
 * space from the routing scope through debugSpaceIdOf, so both name the same space for the same
 * scope.
 */
#include "features/analysis_console/data/debug_request_builders.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

std::string debugSpaceIdOf(const CapabilityRoutingScope& scope)
{
    // Trimmed once and used for both the test and the value, so "  team " is sent as "team" and "
    // " as "public".
    const QString trimmed = scope.spaceId.trimmed();
    return trimmed.isEmpty() ? std::string("public") : trimmed.toStdString();
}

pa::ChunkSplitRequest buildChunkSplitDebugRequest(const ChunkSplitDebugInput& input, const CapabilityRoutingScope& scope)
{
    pa::ChunkSplitRequest request;
    request.set_text(input.text.toStdString());
    // No language and an empty language send the same empty string; the request doesn't tell them
    // apart.
    request.set_language(input.language.value_or(QString()).toStdString());
    request.set_max_chunk_size(input.maxChunkSize);
    request.set_mode(input.mode);
    request.set_overlap_size(input.overlapSize);
    request.set_model_id(input.modelId.value_or(QString()).toStdString());
    request.set_space_id(debugSpaceIdOf(scope));
    return request;
}

pa::TokenizeRequest buildTokenizeDebugRequest(const TokenizeDebugInput& input, const CapabilityRoutingScope& scope)
{
    pa::TokenizeRequest request;
    request.set_text(input.text.toStdString());
    request.set_language(input.language.value_or(QString()).toStdString());
    request.set_include_pos(input.includePos);
    request.set_include_stopwords(input.includeStopwords);
    request.set_min_token_length(input.minTokenLength);
    request.set_max_token_length(input.maxTokenLength);
    request.set_enforce_length_filter(input.enforceLength);
    // Features are appended in list order, and a duplicate in the list is sent twice.
    for (const pa::AnalysisFeature feature : input.features)
        request.add_features(feature);
    request.set_model_id(input.modelId.value_or(QString()).toStdString());
    request.set_space_id(debugSpaceIdOf(scope));
    return request;
}

pa::DetectLanguageRequest buildDetectLanguageDebugRequest(const DetectLanguageDebugInput& input)
{
    pa::DetectLanguageRequest request;
    request.set_text(input.text.toStdString());
    // The protocol field is a float, so a threshold such as 0.1 is rounded to the nearest float.
    request.set_confidence_threshold(static_cast<float>(input.confidenceThreshold));
    request.set_model_id(input.modelId.value_or(QString()).toStdString());
    return request;
}

} // namespace tolvane
