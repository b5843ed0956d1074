/*
 * Builds the cloud and LLM candidate lists of a directory and looks candidates up in them. The two
 * builders are free functions whose results the caller puts into the struct, while contains()
 * picks its list through listFor().
 */
#include "features/voice/domain/voice_model_directory.h"

#include <algorithm>

namespace tolvane {

namespace common = brivanta::client::common;

const QList<RoutingCandidate>& VoiceModelDirectory::listFor(WorkerType type) const
{
    return type == common::WORKER_TYPE_S2S ? cloud : llm;
}

bool VoiceModelDirectory::contains(const RoutingCandidate& candidate, WorkerType type) const
{
    const QList<RoutingCandidate>& list = listFor(type);
    // Only the two ids are compared, and support is asked of the listed entry, so a candidate
    // whose other fields differ still matches.
    return std::any_of(list.cbegin(), list.cend(), [&](const RoutingCandidate& listed) {
        return listed.providerId == candidate.providerId && listed.modelId == candidate.modelId && listed.supports(type);
    });
}

QList<RoutingCandidate> voiceCloudCandidatesOf(const QList<RoutingCandidate>& listed)
{
    QList<RoutingCandidate> cloud;
    for (const RoutingCandidate& candidate : listed) {
        if (candidate.supports(common::WORKER_TYPE_S2S)) {
            cloud.append(candidate);
        }
    }
    return cloud;
}

QList<RoutingCandidate> voiceLlmCandidatesOf(const QList<ProviderDetail>& providers)
{
    QList<RoutingCandidate> llm;
    for (const ProviderDetail& provider : providers) {
        // A model name of white space alone is skipped, but an accepted name is stored untrimmed.
        if (!provider.isUsable() || !provider.capabilities.contains(ProviderCapability::llm)
            || provider.modelName.trimmed().isEmpty()) {
            continue;
        }
        llm.append(RoutingCandidate{provider.providerId, provider.name, provider.modelName,
            {common::WORKER_TYPE_LLM}, true, true});
    }
    return llm;
}

} // namespace tolvane
