#pragma once

// The visual index as the app holds it: immutable values converted from the node agent's replies
// only after every rule held (visual_conversions.h).

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tolvane {

// Whose visual index is asked: the signed-in profile's generation and the active space.
// `revision` is compared by holders but never sent.
struct VisualAuthority {
    std::int64_t generation = 0;
    std::string profileId;
    std::int64_t revision = 0;
    std::string spaceId;
    bool operator==(const VisualAuthority&) const = default;
};

struct VisualAssetLocator {
    std::string assetId;
    std::string fileRecordId;
    std::string generation;
    std::string knowledgeBaseId;
    std::string modelKey;
    std::string sourceSha256;
    auto operator<=>(const VisualAssetLocator&) const = default;
};

struct VisualRectangle {
    int height = 0;
    int width = 0;
    int x = 0;
    int y = 0;
    bool operator==(const VisualRectangle&) const = default;
};

// Two identities are the same vector space exactly when their keys are equal.
struct VisualIdentity {
    std::string key;
    bool operator==(const VisualIdentity&) const = default;
};

struct VisualConfiguration {
    std::string knowledgeBaseId;
    std::string revision;
    bool enabled = false;
    std::optional<VisualIdentity> identity;
    bool operator==(const VisualConfiguration&) const = default;
};

struct VisualConfigurationSnapshot {
    VisualConfiguration configuration;
    VisualIdentity builtinIdentity;
    bool operator==(const VisualConfigurationSnapshot&) const = default;
};

enum class VisualFilePhase { disabled, pending, processing, ready, failed, cancelled, notApplicable, stale };

struct VisualFileStatus {
    std::string fileRecordId;
    VisualFilePhase phase = VisualFilePhase::pending;
    int assetCount = 0;
    bool operator==(const VisualFileStatus&) const = default;
};

struct VisualHit {
    VisualAssetLocator locator;
    std::string fileName;
    int page = 0;
    int width = 0;
    int height = 0;
    VisualRectangle bounds;
    double cosine = 0;
};

struct VisualSearchResult {
    std::vector<VisualHit> hits;
    bool truncated = false;
};

struct VisualTextQuery {
    std::string text;
};

struct VisualImageQuery {
    QByteArray bytes;
    std::string name;   // shown by the panel, never sent
};

using VisualQuery = std::variant<VisualTextQuery, VisualImageQuery>;

struct KnowledgeBaseCatalogEntry {
    std::string id;
    std::string name;
    bool operator==(const KnowledgeBaseCatalogEntry&) const = default;
};

} // namespace tolvane
