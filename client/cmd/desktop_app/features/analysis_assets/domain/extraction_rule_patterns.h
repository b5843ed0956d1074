#pragma once

// The constructors of the extraction rule patterns that an analysis rule asset stores: each sets
// exactly the fields it names and leaves the rest unset. A dependency rule always names its
// nodes "subject", "verb" and "object", and every edge hangs from "verb" with ">".

#include "brivanta/client/plugins/analysis/analysis_extraction_rule.pb.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane {

inline constexpr const char* kExtractionRulePatternSchemaVersion = "analysis-extraction-rule-pattern-v1";

brivanta::client::plugins::analysis::AnalysisExtractionRulePattern makeAnalysisExtractionRulePattern();

brivanta::client::plugins::analysis::RelationWindowPattern makeRelationWindowPattern(const QString& predicate,
    const QString& subjectType, const QString& objectType, const QStringList& triggers, int windowTokens);

brivanta::client::plugins::analysis::DependencyMatchPattern makeDependencyMatchPattern(const QString& predicate,
    const QString& subjectType, const QString& objectType,
    const std::vector<brivanta::client::plugins::analysis::DependencyMatchNode>& nodes,
    const std::vector<brivanta::client::plugins::analysis::DependencyMatchEdge>& edges);

brivanta::client::plugins::analysis::DependencyMatchNode makeDependencyMatchNode(const QString& id,
    const std::optional<QString>& pos = std::nullopt, const std::optional<QString>& dep = std::nullopt);

brivanta::client::plugins::analysis::DependencyMatchEdge makeDependencyMatchEdge(const QString& child);

} // namespace tolvane
