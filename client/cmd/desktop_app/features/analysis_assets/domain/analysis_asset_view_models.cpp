#include "features/analysis_assets/domain/analysis_asset_view_models.h"

#include "core/i18n/tr_literal.h"

namespace tolvane {

namespace fa = brivanta::facade::analysis;
namespace sync = brivanta::client::node_agent::sync;

AnalysisTextAsset AnalysisTextAsset::fromPb(const sync::AnalysisAssetManifest& manifest)
{
    AnalysisTextAsset asset;
    asset.type = manifest.key().type();
    asset.language = QString::fromStdString(manifest.key().language());
    asset.assetId = QString::fromStdString(manifest.key().asset_id());
    asset.displayName = manifest.display_name().empty() ? analysisTextAssetTypeLabel(asset.type)
                                                        : QString::fromStdString(manifest.display_name());
    asset.entryCount = manifest.entry_count();
    asset.sha256 = QString::fromStdString(manifest.sha256());
    asset.fileName = QString::fromStdString(manifest.file_name());
    if (manifest.updated_at() > 0)
        asset.updatedAt = QDateTime::fromSecsSinceEpoch(manifest.updated_at());
    return asset;
}

QString analysisTextAssetTypeLabel(AnalysisAssetType type)
{
    switch (type) {
    case sync::ANALYSIS_ASSET_TYPE_ENTITY_DICTIONARY:
        return t("text_analysis.tab.entity_dictionary", "实体词典");
    case sync::ANALYSIS_ASSET_TYPE_ENTITY_ALIASES:
        return t("text_analysis.tab.entity_aliases", "实体别名");
    case sync::ANALYSIS_ASSET_TYPE_RELATION_PREDICATES:
        return t("text_analysis.tab.relation_predicates", "关系谓词");
    case sync::ANALYSIS_ASSET_TYPE_ENTITY_EXTRACTION_RULES:
        return t("text_analysis.asset_type.entity_extraction_rules", "实体抽取规则");
    case sync::ANALYSIS_ASSET_TYPE_RELATION_EXTRACTION_RULES:
        return t("text_analysis.asset_type.relation_extraction_rules", "关系抽取规则");
    case sync::ANALYSIS_ASSET_TYPE_KG_SCHEMA:
        return QStringLiteral("KG Schema");
    case sync::ANALYSIS_ASSET_TYPE_DEPENDENCY_EXTRACTION_RULES:
        return t("text_analysis.tab.dependency_rules", "依存规则");
    case sync::ANALYSIS_ASSET_TYPE_MODEL_PROFILE:
        return t("text_analysis.tab.model_profile", "模型配置");
    default:
        return QString::fromStdString(sync::AnalysisAssetType_Name(type));
    }
}

fa::AnalysisRuleFormOptionGroup toFacadeRuleFormOptionGroup(RuleFormOptionGroup group)
{
    switch (group) {
    case RuleFormOptionGroup::entityType:
        return fa::ANALYSIS_RULE_FORM_OPTION_GROUP_ENTITY_TYPE;
    case RuleFormOptionGroup::relationPredicate:
        return fa::ANALYSIS_RULE_FORM_OPTION_GROUP_RELATION_PREDICATE;
    case RuleFormOptionGroup::dependencyRole:
        return fa::ANALYSIS_RULE_FORM_OPTION_GROUP_DEPENDENCY_ROLE;
    case RuleFormOptionGroup::tokenPos:
        return fa::ANALYSIS_RULE_FORM_OPTION_GROUP_TOKEN_POS;
    case RuleFormOptionGroup::windowTokens:
        return fa::ANALYSIS_RULE_FORM_OPTION_GROUP_WINDOW_TOKENS;
    }
    return fa::ANALYSIS_RULE_FORM_OPTION_GROUP_UNSPECIFIED;
}

std::optional<RuleFormOptionGroup> fromFacadeRuleFormOptionGroup(fa::AnalysisRuleFormOptionGroup group)
{
    for (RuleFormOptionGroup candidate : kRuleFormOptionGroups) {
        if (toFacadeRuleFormOptionGroup(candidate) == group)
            return candidate;
    }
    return std::nullopt;
}

AnalysisRuleFormOptions AnalysisRuleFormOptions::fromPb(
    const google::protobuf::RepeatedPtrField<fa::AnalysisRuleFormOptionSet>& sets)
{
    AnalysisRuleFormOptions options;
    for (const auto& set : sets) {
        const auto group = fromFacadeRuleFormOptionGroup(set.group());
        if (!group)
            continue;
        QList<RuleFormOption> list;
        for (const auto& option : set.options())
            list.append({QString::fromStdString(option.value()), QString::fromStdString(option.label())});
        options.groups.insert(*group, list);
    }
    return options;
}

} // namespace tolvane
