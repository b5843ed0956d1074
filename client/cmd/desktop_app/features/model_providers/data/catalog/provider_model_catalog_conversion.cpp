/*
 * Turns the node agent's catalogue message into the app's snapshot in two passes. The first checks
 * the model ids, the second copies the fields and builds each model's claims from its modalities,
 * tools and tasks. Unknown wire numbers do not fail the conversion: enum fields fall back to
 * `unspecified`, and claims about an unknown capability are left out. Refusals are thrown as
 * exceptions, so a half-built result is discarded on the way out.
 */
#include "features/model_providers/data/catalog/provider_model_catalog_conversion.h"

#include "features/model_providers/data/catalog/provider_model_id.h"
#include "features/llm/data/common/wire_time.h"

#include "core/utils/app_errors.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

// Zero and numbers above 3 both read as `unspecified`, so a status added on the wire later does
// not break the conversion.
ProviderModelCatalogStatus statusOf(int wire)
{
    switch (wire) {
    case 1: return ProviderModelCatalogStatus::notRefreshed;
    case 2: return ProviderModelCatalogStatus::ready;
    case 3: return ProviderModelCatalogStatus::stale;
    default: return ProviderModelCatalogStatus::unspecified;
    }
}

ProviderModelCatalogIssueCode issueOf(int wire)
{
    // The wire numbers 1 to 15 follow the declaration order after `unspecified`.
    if (wire < 1 || wire > 15)
        return ProviderModelCatalogIssueCode::unspecified;
    // The cast relies on member positions: 1 gives `none` and 15 gives `superseded`. Inserting or
    // moving a member would shift the meaning of the numbers after it.
    return static_cast<ProviderModelCatalogIssueCode>(wire);
}

// Serves both a model's own source and the source of each claim; for a claim, `unspecified` also
// forces its support to `unknown`.
ProviderModelCatalogSource sourceOf(int wire)
{
    switch (wire) {
    case 1: return ProviderModelCatalogSource::verifiedProvider;
    case 2: return ProviderModelCatalogSource::localRuntime;
    case 3: return ProviderModelCatalogSource::pluginRuntime;
    case 4: return ProviderModelCatalogSource::builtinExact;
    default: return ProviderModelCatalogSource::unspecified;
    }
}

ProviderModelCatalogAvailability availabilityOf(int wire)
{
    switch (wire) {
    case 1: return ProviderModelCatalogAvailability::available;
    case 2: return ProviderModelCatalogAvailability::unavailable;
    default: return ProviderModelCatalogAvailability::unspecified;
    }
}

// Direction 1 is input and 2 is output; modalities 1 to 4 are text, image, audio and video.
// Direction 2 with modality 3 reads `output[2]`, which is `audioOutput`.
std::optional<ProviderModelCapability> modalityCapability(int direction, int modality)
{
    // The range check must come first, because `modality - 1` indexes the arrays below.
    if (modality < 1 || modality > 4 || (direction != 1 && direction != 2))
        return std::nullopt;
    static constexpr ProviderModelCapability input[] = {ProviderModelCapability::textInput,
        ProviderModelCapability::imageInput, ProviderModelCapability::audioInput, ProviderModelCapability::videoInput};
    static constexpr ProviderModelCapability output[] = {ProviderModelCapability::textOutput,
        ProviderModelCapability::imageOutput, ProviderModelCapability::audioOutput, ProviderModelCapability::videoOutput};
    return direction == 1 ? input[modality - 1] : output[modality - 1];
}

std::optional<ProviderModelCapability> toolCapability(int feature)
{
    switch (feature) {
    case 1: return ProviderModelCapability::tools;
    case 2: return ProviderModelCapability::parallelTools;
    default: return std::nullopt;
    }
}

std::optional<ProviderModelCapability> taskCapability(int task)
{
    // The array order is the wire order from 1: task 5 reads `tasks[4]`, which is `speechToText`.
    static constexpr ProviderModelCapability tasks[] = {ProviderModelCapability::chat,
        ProviderModelCapability::textEmbedding, ProviderModelCapability::imageEmbedding,
        ProviderModelCapability::rerank, ProviderModelCapability::speechToText,
        ProviderModelCapability::textToSpeech, ProviderModelCapability::realtimeS2s};
    if (task < 1 || task > 7)
        return std::nullopt;
    return tasks[task - 1];
}

// Collects the claims of one model. One list spans modalities, tools and tasks, so a repeat is
// noticed wherever it stands.
class ClaimList {
public:
    void add(std::optional<ProviderModelCapability> capability, int support, int source)
    {
        // Unknown capabilities leave before the duplicate check, so two claims this app cannot
        // name do not refuse the snapshot.
        if (!capability)
            return;
        const bool seen = std::any_of(claims_.cbegin(), claims_.cend(),
            [&](const ProviderModelCapabilityClaim& claim) { return claim.capability == *capability; });
        // A repeat is refused even when both claims agree; neither the first nor the last is
        // preferred.
        if (seen)
            throw StateError(QStringLiteral("模型声明重复"));
        ProviderModelCapabilityClaim claim;
        claim.capability = *capability;
        claim.source = sourceOf(source);
        // Support 1 is `supported` and 2 is `unsupported`, but only with a known source. Support 1
        // with source 0 keeps the default `unknown`, as does support 3 with source 1.
        if (claim.source != ProviderModelCatalogSource::unspecified && support == 1)
            claim.support = ProviderModelSupport::supported;
        else if (claim.source != ProviderModelCatalogSource::unspecified && support == 2)
            claim.support = ProviderModelSupport::unsupported;
        claims_.append(claim);
    }

    // Moves the claims out, so it is called once, after the last `add`.
    QList<ProviderModelCapabilityClaim> take() { return std::move(claims_); }

private:
    QList<ProviderModelCapabilityClaim> claims_;
};

// Valid, already in its trimmed form and not listed before.
void checkModelIds(const llm::ProviderModelCatalogSnapshot& snapshot)
{
    QSet<QString> seen;
    for (const auto& model : snapshot.models()) {
        const QString id = QString::fromStdString(model.model_id());
        // The validity check trims before it judges, so " m1" would pass it; the comparison with
        // the trimmed form refuses such an id. Duplicates are matched exactly, so "m1" and "M1"
        // may stand side by side.
        if (!isValidProviderModelId(id) || trimProviderModelId(id) != id || seen.contains(id))
            throw StateError(QStringLiteral("模型目录标识无效"));
        seen.insert(id);
    }
}

} // namespace

ProviderCatalogOutcome providerCatalogOutcomeFromProto(int wire)
{
    switch (wire) {
    case 1: return ProviderCatalogOutcome::cached;
    case 2: return ProviderCatalogOutcome::fetched;
    case 3: return ProviderCatalogOutcome::failed;
    case 4: return ProviderCatalogOutcome::discarded;
    default: return ProviderCatalogOutcome::unspecified;
    }
}

// The claims come out grouped as modalities, then tools, then tasks, each group in message order.
QList<ProviderModelCapabilityClaim> convertModelCapabilityClaims(const llm::ProviderModelCapabilities& capabilities)
{
    ClaimList claims;
    for (const auto& claim : capabilities.modalities())
        claims.add(modalityCapability(claim.direction(), claim.modality()), claim.support(), claim.source());
    for (const auto& claim : capabilities.tools())
        claims.add(toolCapability(claim.feature()), claim.support(), claim.source());
    for (const auto& claim : capabilities.tasks())
        claims.add(taskCapability(claim.task()), claim.support(), claim.source());
    return claims.take();
}

ProviderModelCatalogSnapshot convertProviderModelCatalogSnapshot(const llm::ProviderModelCatalogSnapshot& snapshot,
    ProviderCatalogOutcome outcome)
{
    // Checking the ids first lets the loop below copy them unchanged.
    checkModelIds(snapshot);
    ProviderModelCatalogSnapshot result;
    result.providerId = QString::fromStdString(snapshot.provider_id());
    result.spaceId = QString::fromStdString(snapshot.space_id());
    result.scopeGeneration = QString::fromStdString(snapshot.scope_generation());
    result.configMatches = snapshot.config_matches();
    result.outcome = outcome;
    result.status = statusOf(snapshot.status());
    result.issueCode = issueOf(snapshot.issue_code());
    // The presence flag goes along because reading an unset message field yields a default
    // message, not an absent one.
    result.lastSuccessAt = localTimeOf(snapshot.has_last_success_at(), snapshot.last_success_at());
    result.models.reserve(snapshot.models_size());
    for (const auto& model : snapshot.models()) {
        ProviderModelCatalogEntry entry;
        entry.modelId = QString::fromStdString(model.model_id());
        entry.displayName = QString::fromStdString(model.display_name());
        entry.source = sourceOf(model.source());
        entry.availability = availabilityOf(model.availability());
        // May throw on a repeated capability; one such model refuses the catalogue, including the
        // models already converted.
        entry.claims = convertModelCapabilityClaims(model.declared_capabilities());
        result.models.append(std::move(entry));
    }
    return result;
}

} // namespace tolvane
