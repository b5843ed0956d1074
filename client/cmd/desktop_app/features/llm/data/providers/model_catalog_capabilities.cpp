/*
 * Turns the capability claims of a catalog entry into one list and decides from it whether the
 * model is offered for a provider. read maps modality, tool and task claims to a single enum,
 * support looks one up, supportFor translates a provider capability into such lookups, and
 * offerFor combines the answers. A missing or unvouched claim counts as unknown and leads to
 * awaitingVerification, whereas a vouched UNSUPPORTED for a needed capability rules the model out.
 */
#include "features/llm/data/providers/model_catalog_capabilities.h"

#include <algorithm>

namespace tolvane {

namespace {

// Input with IMAGE gives imageInput, output with IMAGE gives imageOutput. An unrecognised
// direction gives nothing, so that it is not taken for output.
std::optional<ModelCapability> modalityCapability(int direction, int modality)
{
    const bool input = direction == llm::MODEL_MODALITY_DIRECTION_INPUT;
    if (!input && direction != llm::MODEL_MODALITY_DIRECTION_OUTPUT)
        return std::nullopt;
    switch (modality) {
    case llm::MODEL_MODALITY_TEXT:
        return input ? ModelCapability::textInput : ModelCapability::textOutput;
    case llm::MODEL_MODALITY_IMAGE:
        return input ? ModelCapability::imageInput : ModelCapability::imageOutput;
    case llm::MODEL_MODALITY_AUDIO:
        return input ? ModelCapability::audioInput : ModelCapability::audioOutput;
    case llm::MODEL_MODALITY_VIDEO:
        return input ? ModelCapability::videoInput : ModelCapability::videoOutput;
    default:
        return std::nullopt;
    }
}

// Takes a plain int, so a feature number with no case here yields nothing and read skips the
// claim.
std::optional<ModelCapability> toolCapability(int feature)
{
    switch (feature) {
    case llm::MODEL_TOOL_FEATURE_TOOL_CALLS:
        return ModelCapability::toolCalls;
    case llm::MODEL_TOOL_FEATURE_PARALLEL_TOOL_CALLS:
        return ModelCapability::parallelToolCalls;
    default:
        return std::nullopt;
    }
}

std::optional<ModelCapability> taskCapability(int task)
{
    switch (task) {
    case llm::MODEL_TASK_CHAT:
        return ModelCapability::chat;
    case llm::MODEL_TASK_TEXT_EMBEDDING:
        return ModelCapability::textEmbedding;
    case llm::MODEL_TASK_IMAGE_EMBEDDING:
        return ModelCapability::imageEmbedding;
    case llm::MODEL_TASK_RERANK:
        return ModelCapability::rerank;
    case llm::MODEL_TASK_SPEECH_TO_TEXT:
        return ModelCapability::speechToText;
    case llm::MODEL_TASK_TEXT_TO_SPEECH:
        return ModelCapability::textToSpeech;
    case llm::MODEL_TASK_REALTIME_S2S:
        return ModelCapability::realtimeSpeechToSpeech;
    default:
        return std::nullopt;
    }
}

// A claim counts only with a source that vouches for it.
llm::ModelCapabilitySupport effectiveSupport(int support, int source)
{
    // Both tests are needed: UNSPECIFIED is itself a valid enum number, so the validity test alone
    // would let it through. An UNSUPPORTED claim without a source also becomes UNKNOWN and so does
    // not rule a model out.
    const bool vouched = source != llm::PROVIDER_MODEL_CATALOG_SOURCE_UNSPECIFIED
        && llm::ProviderModelCatalogSource_IsValid(source);
    if (!vouched || !llm::ModelCapabilitySupport_IsValid(support))
        return llm::MODEL_CAPABILITY_SUPPORT_UNKNOWN;
    return static_cast<llm::ModelCapabilitySupport>(support);
}

} // namespace

std::optional<ModelCapabilitySet> ModelCapabilitySet::read(const llm::ProviderModelCapabilities& capabilities)
{
    ModelCapabilitySet set;
    bool duplicate = false;
    // Unmapped claims leave before the duplicate test, so two unknown features do not spoil the
    // set. The lambda cannot return from read itself, hence the flag; a repeated claim is still
    // appended, but the set is then discarded.
    const auto add = [&set, &duplicate](std::optional<ModelCapability> capability, int support, int source) {
        if (!capability)
            return;
        // Only the capability is compared, so two claims that agree on their support still count
        // as duplicates.
        const bool seen = std::any_of(set.claims_.begin(), set.claims_.end(),
            [&](const ModelCapabilityClaim& claim) { return claim.capability == *capability; });
        if (seen)
            duplicate = true;
        set.claims_.push_back({*capability, effectiveSupport(support, source)});
    };
    // The three lists map to separate capabilities, so a duplicate can arise only within one list.
    for (const auto& claim : capabilities.modalities())
        add(modalityCapability(claim.direction(), claim.modality()), claim.support(), claim.source());
    for (const auto& claim : capabilities.tools())
        add(toolCapability(claim.feature()), claim.support(), claim.source());
    for (const auto& claim : capabilities.tasks())
        add(taskCapability(claim.task()), claim.support(), claim.source());
    if (duplicate)
        return std::nullopt;
    return set;
}

// The first match is the only one, because read returns no set when a capability occurs twice.
llm::ModelCapabilitySupport ModelCapabilitySet::support(ModelCapability capability) const
{
    for (const auto& claim : claims_) {
        if (claim.capability == capability)
            return claim.support;
    }
    return llm::MODEL_CAPABILITY_SUPPORT_UNKNOWN;
}

llm::ModelCapabilitySupport ModelCapabilitySet::supportFor(llm::ProviderCapability capability) const
{
    switch (capability) {
    // Rests on the chat task alone; text input and output claims are not consulted.
    case llm::PROVIDER_CAPABILITY_LLM:
        return support(ModelCapability::chat);
    case llm::PROVIDER_CAPABILITY_VLM: {
        const auto chat = support(ModelCapability::chat);
        const auto image = support(ModelCapability::imageInput);
        // UNSUPPORTED is tested first so that it outweighs UNKNOWN: chat unknown with image input
        // unsupported gives UNSUPPORTED, while chat supported with image input unknown gives
        // UNKNOWN.
        if (chat == llm::MODEL_CAPABILITY_SUPPORT_UNSUPPORTED || image == llm::MODEL_CAPABILITY_SUPPORT_UNSUPPORTED)
            return llm::MODEL_CAPABILITY_SUPPORT_UNSUPPORTED;
        if (chat == llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED && image == llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED)
            return llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED;
        return llm::MODEL_CAPABILITY_SUPPORT_UNKNOWN;
    }
    case llm::PROVIDER_CAPABILITY_TEXT_EMBEDDING:
        return support(ModelCapability::textEmbedding);
    case llm::PROVIDER_CAPABILITY_IMAGE_EMBEDDING:
        return support(ModelCapability::imageEmbedding);
    case llm::PROVIDER_CAPABILITY_RERANK:
        return support(ModelCapability::rerank);
    case llm::PROVIDER_CAPABILITY_SPEECH_TO_TEXT:
        return support(ModelCapability::speechToText);
    case llm::PROVIDER_CAPABILITY_TEXT_TO_SPEECH:
        return support(ModelCapability::textToSpeech);
    case llm::PROVIDER_CAPABILITY_REALTIME_S2S:
        return support(ModelCapability::realtimeSpeechToSpeech);
    default:
        return llm::MODEL_CAPABILITY_SUPPORT_UNKNOWN;
    }
}

CatalogModelOffer ModelCapabilitySet::offerFor(const llm::ProviderModelCatalogEntry& entry,
    const std::vector<int>& providerCapabilities)
{
    if (entry.availability() != llm::PROVIDER_MODEL_CATALOG_AVAILABILITY_AVAILABLE)
        return CatalogModelOffer::notOffered;
    const auto set = read(entry.declared_capabilities());
    // No set means duplicate claims. An entry with no claims at all still has a set, an empty one,
    // and goes on as unknown.
    if (!set)
        return CatalogModelOffer::notOffered;
    bool unknown = false;
    for (const int value : providerCapabilities) {
        // Values this build does not recognise set no requirement, so they neither block the model
        // nor hold it back.
        if (value == llm::PROVIDER_CAPABILITY_UNSPECIFIED || !llm::ProviderCapability_IsValid(value))
            continue;
        const auto support = set->supportFor(static_cast<llm::ProviderCapability>(value));
        // Every recognised capability of the provider must hold. For LLM and RERANK with chat
        // supported, an unclaimed rerank gives awaitingVerification and an unsupported one gives
        // notOffered.
        if (support == llm::MODEL_CAPABILITY_SUPPORT_UNSUPPORTED)
            return CatalogModelOffer::notOffered;
        if (support != llm::MODEL_CAPABILITY_SUPPORT_SUPPORTED)
            unknown = true;
    }
    // With an empty capability list, or one whose values were all skipped, nothing is unknown and
    // the model is offered.
    return unknown ? CatalogModelOffer::awaitingVerification : CatalogModelOffer::offered;
}

} // namespace tolvane
