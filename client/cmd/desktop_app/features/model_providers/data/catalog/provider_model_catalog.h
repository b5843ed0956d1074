#pragma once

// A provider's model catalogue as the model field shows it: which models the provider reports and
// what each of them claims to do. Built only by convertProviderModelCatalogSnapshot.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tolvane {

enum class ProviderModelCatalogStatus { unspecified, notRefreshed, ready, stale };

enum class ProviderModelCatalogIssueCode {
    unspecified,
    none,
    providerNotFound,
    providerInactive,
    providerNotValidated,
    unsupported,
    networkUnreachable,
    credentialRejected,
    permissionDenied,
    rateLimited,
    quotaExhausted,
    timeout,
    responseInvalid,
    cancelled,
    internal,
    superseded,
};

enum class ProviderModelCatalogSource { unspecified, verifiedProvider, localRuntime, pluginRuntime, builtinExact };

enum class ProviderModelCatalogAvailability { unspecified, available, unavailable };

// What a refresh did; a plain listing is always `unspecified`.
enum class ProviderCatalogOutcome { unspecified, cached, fetched, failed, discarded };

enum class ProviderModelCapability {
    textInput,
    imageInput,
    audioInput,
    videoInput,
    textOutput,
    imageOutput,
    audioOutput,
    videoOutput,
    tools,
    parallelTools,
    chat,
    textEmbedding,
    imageEmbedding,
    rerank,
    speechToText,
    textToSpeech,
    realtimeS2s,
};

enum class ProviderModelSupport { supported, unsupported, unknown };

struct ProviderModelCapabilityClaim {
    ProviderModelCapability capability = ProviderModelCapability::chat;
    // Always `unknown` when `source` is `unspecified`: nobody vouches for the claim.
    ProviderModelSupport support = ProviderModelSupport::unknown;
    ProviderModelCatalogSource source = ProviderModelCatalogSource::unspecified;

    bool operator==(const ProviderModelCapabilityClaim&) const = default;
};

struct ProviderModelCatalogEntry {
    QString modelId;
    QString displayName;
    ProviderModelCatalogSource source = ProviderModelCatalogSource::unspecified;
    ProviderModelCatalogAvailability availability = ProviderModelCatalogAvailability::unspecified;
    // At most one claim per capability, in the order the node agent declared them.
    QList<ProviderModelCapabilityClaim> claims;

    bool operator==(const ProviderModelCatalogEntry&) const = default;
};

struct ProviderModelCatalogSnapshot {
    QString providerId;
    QString spaceId;
    // The profile scope generation the catalogue was made for.
    QString scopeGeneration;
    // Made for the provider's present configuration.
    bool configMatches = false;
    ProviderCatalogOutcome outcome = ProviderCatalogOutcome::unspecified;
    ProviderModelCatalogStatus status = ProviderModelCatalogStatus::unspecified;
    ProviderModelCatalogIssueCode issueCode = ProviderModelCatalogIssueCode::unspecified;
    // Absent while the node agent never fetched the catalogue successfully.
    std::optional<QDateTime> lastSuccessAt;
    QList<ProviderModelCatalogEntry> models;

    bool operator==(const ProviderModelCatalogSnapshot&) const = default;
};

} // namespace tolvane
