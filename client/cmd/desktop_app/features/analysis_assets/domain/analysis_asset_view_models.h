#pragma once

// The text and rule assets as the dictionary tab lists them, and the option lists of the rule
// form, mapped from the facade's messages.
//
//   AnalysisTextAsset asset = AnalysisTextAsset::fromPb(manifest);
//   const QList<RuleFormOption>& types = options.optionsFor(RuleFormOptionGroup::entityType);

#include "brivanta/client/node_agent/sync/analysis_asset.pb.h"
#include "brivanta/facade/analysis/analysis_dictionary_facade.pb.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace tolvane {

using AnalysisAssetType = brivanta::client::node_agent::sync::AnalysisAssetType;

struct AnalysisTextAsset {
    AnalysisAssetType type = brivanta::client::node_agent::sync::ANALYSIS_ASSET_TYPE_UNSPECIFIED;
    QString language;
    QString assetId;
    QString displayName;   // the type's label when the manifest has none
    qint64 entryCount = 0;
    QString sha256;
    QString fileName;
    std::optional<QDateTime> updatedAt;   // none for 0 or less

    static AnalysisTextAsset fromPb(const brivanta::client::node_agent::sync::AnalysisAssetManifest& manifest);
    friend bool operator==(const AnalysisTextAsset&, const AnalysisTextAsset&) = default;
};

// The name shown for an asset without a display name; unknown types show their enum name.
QString analysisTextAssetTypeLabel(AnalysisAssetType type);

enum class RuleFormOptionGroup { entityType, relationPredicate, dependencyRole, tokenPos, windowTokens };

inline constexpr RuleFormOptionGroup kRuleFormOptionGroups[] = {RuleFormOptionGroup::entityType,
    RuleFormOptionGroup::relationPredicate, RuleFormOptionGroup::dependencyRole, RuleFormOptionGroup::tokenPos,
    RuleFormOptionGroup::windowTokens};

brivanta::facade::analysis::AnalysisRuleFormOptionGroup toFacadeRuleFormOptionGroup(RuleFormOptionGroup group);
std::optional<RuleFormOptionGroup> fromFacadeRuleFormOptionGroup(
    brivanta::facade::analysis::AnalysisRuleFormOptionGroup group);

struct RuleFormOption {
    QString value;   // what is stored
    QString label;   // what is shown

    friend bool operator==(const RuleFormOption&, const RuleFormOption&) = default;
};

struct AnalysisRuleFormOptions {
    QMap<RuleFormOptionGroup, QList<RuleFormOption>> groups;

    // Empty when the node agent sent nothing for the group.
    QList<RuleFormOption> optionsFor(RuleFormOptionGroup group) const { return groups.value(group); }

    // Sets of unknown groups are skipped; a later set of a group replaces an earlier one.
    static AnalysisRuleFormOptions fromPb(
        const google::protobuf::RepeatedPtrField<brivanta::facade::analysis::AnalysisRuleFormOptionSet>& sets);
    friend bool operator==(const AnalysisRuleFormOptions&, const AnalysisRuleFormOptions&) = default;
};

} // namespace tolvane
