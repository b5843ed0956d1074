/*
 * Turns catalogue states, entries and enumeration values into key parts and lists, keeping no
 * changing state of its own. The status suffix comes from the form's match first, then the phase,
 * then the snapshot, and borrows the issue name for failures. The options come from asking for
 * each entry's support of each selected capability. Some of the name functions index an array by
 * the enumeration's number, so those arrays depend on its order.
 */
#include "features/settings/model_providers/view/provider_catalog_texts.h"

#include "features/model_providers/data/catalog/model_support.h"

#include "core/i18n/tr.h"

namespace tolvane {

// The order of the tests decides which condition is named. A failed phase with issue timeout gives
// "error.timeout" even if a snapshot is present, and a ready, matching snapshot that is stale and
// has no models gives "stale", not "empty".
QString providerCatalogStatusSuffix(bool configMatches, const ModelCatalogState& state)
{
    if (!configMatches)
        return QStringLiteral("draft");
    switch (state.phase) {
    case ModelCatalogPhase::failed:
        return QStringLiteral("error.") + providerModelCatalogIssueName(state.issue);
    case ModelCatalogPhase::unavailable:
        return QStringLiteral("unavailable");
    case ModelCatalogPhase::cancelled:
        return QStringLiteral("cancelled");
    case ModelCatalogPhase::refreshing:
        return QStringLiteral("refreshing");
    case ModelCatalogPhase::loading:
        return QStringLiteral("loading");
    case ModelCatalogPhase::ready:
        break;
    }
    // Only the ready phase gets here; a missing snapshot is reported like one for another
    // configuration.
    if (!state.snapshot || !state.snapshot->configMatches)
        return QStringLiteral("mismatch");
    if (state.snapshot->status == ProviderModelCatalogStatus::stale)
        return QStringLiteral("stale");
    if (state.snapshot->status == ProviderModelCatalogStatus::notRefreshed)
        return QStringLiteral("not_refreshed");
    return state.snapshot->models.isEmpty() ? QStringLiteral("empty") : QStringLiteral("ready");
}

QList<ProviderModelOption> providerCatalogOptions(const QList<ProviderModelCatalogEntry>& entries,
    const QList<ProviderCapability>& selected)
{
    QList<ProviderModelOption> options;
    for (const ProviderModelCatalogEntry& entry : entries) {
        if (entry.availability != ProviderModelCatalogAvailability::available)
            continue;
        // One unsupported capability drops the entry, whatever the others say; one unknown only
        // marks it. With nothing selected both flags stay false, so each available entry is
        // offered unmarked.
        bool refused = false, open = false;
        for (const ProviderCapability capability : selected) {
            const ProviderModelSupport support = modelSupportFor(entry, capability);
            refused = refused || support == ProviderModelSupport::unsupported;
            open = open || support == ProviderModelSupport::unknown;
        }
        if (refused)
            continue;
        QString label = entry.displayName;
        // The id stands in for an empty display name only here, so that the mark has something to
        // follow: "m1" without a name becomes "m1 · " and the translated mark. An unmarked entry
        // passes its empty label on.
        if (open) {
            label = (label.isEmpty() ? entry.modelId : label) + QStringLiteral(" · ")
                + tolvane::tr(QStringLiteral("settings.provider.claim.pendingVerification"));
        }
        options.append({entry.modelId, label});
    }
    return options;
}

std::optional<ProviderModelCapabilityClaim> lastProviderModelClaim(const ProviderModelCatalogEntry& entry,
    ProviderModelCapability capability)
{
    // Later claims override earlier ones: if the first claim for tools says supported and the
    // second unsupported, the second is returned. No claim gives an empty optional.
    std::optional<ProviderModelCapabilityClaim> last;
    for (const ProviderModelCapabilityClaim& claim : entry.claims) {
        if (claim.capability == capability)
            last = claim;
    }
    return last;
}

const QList<ProviderModelCapability>& providerModelCapabilities()
{
    using C = ProviderModelCapability;
    // Built on the first call and then shared, so the returned reference stays valid while the
    // program runs.
    static const QList<C> all = {C::textInput, C::imageInput, C::audioInput, C::videoInput, C::textOutput, C::imageOutput,
        C::audioOutput, C::videoOutput, C::tools, C::parallelTools, C::chat, C::textEmbedding, C::imageEmbedding, C::rerank,
        C::speechToText, C::textToSpeech, C::realtimeS2s};
    return all;
}

QString providerModelCapabilityName(ProviderModelCapability capability)
{
    // Indexed by the enumeration's number, 0 being "textInput". A value added to or moved in the
    // enumeration needs the same change here, or later names shift.
    static const char* const names[] = {"textInput", "imageInput", "audioInput", "videoInput", "textOutput", "imageOutput",
        "audioOutput", "videoOutput", "tools", "parallelTools", "chat", "textEmbedding", "imageEmbedding", "rerank",
        "speechToText", "textToSpeech", "realtimeS2s"};
    return QString::fromLatin1(names[int(capability)]);
}

QString providerModelSupportName(ProviderModelSupport support)
{
    switch (support) {
    case ProviderModelSupport::supported:
        return QStringLiteral("supported");
    case ProviderModelSupport::unsupported:
        return QStringLiteral("unsupported");
    // Unknown leaves the switch and shares the final return, which also covers a number outside
    // the enumeration.
    case ProviderModelSupport::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString providerModelCatalogSourceName(ProviderModelCatalogSource source)
{
    static const char* const names[] = {"unspecified", "verifiedProvider", "localRuntime", "pluginRuntime", "builtinExact"};
    return QString::fromLatin1(names[int(source)]);
}

QString providerModelCatalogIssueName(ProviderModelCatalogIssueCode issue)
{
    // Number 0 is "unspecified" and 1 is "none", so a zero value does not read as "none". The
    // names become part of the translation keys through the "error." suffix, so renaming one means
    // renaming its key.
    static const char* const names[] = {"unspecified", "none", "providerNotFound", "providerInactive", "providerNotValidated",
        "unsupported", "networkUnreachable", "credentialRejected", "permissionDenied", "rateLimited", "quotaExhausted", "timeout",
        "responseInvalid", "cancelled", "internal", "superseded"};
    return QString::fromLatin1(names[int(issue)]);
}

} // namespace tolvane
