/*
 * Builds the protobuf pieces of an extraction rule from Qt values. The node and edge constructors
 * supply the parts that makeDependencyMatchPattern assembles, while
 * makeAnalysisExtractionRulePattern gives the versioned container to which a caller adds finished
 * patterns.
 */
#include "features/analysis_assets/domain/extraction_rule_patterns.h"

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

pa::AnalysisExtractionRulePattern makeAnalysisExtractionRulePattern()
{
    pa::AnalysisExtractionRulePattern pattern;
    pattern.set_schema_version(kExtractionRulePatternSchemaVersion);
    return pattern;
}

pa::RelationWindowPattern makeRelationWindowPattern(const QString& predicate, const QString& subjectType,
    const QString& objectType, const QStringList& triggers, int windowTokens)
{
    pa::RelationWindowPattern pattern;
    pattern.set_predicate(predicate.toStdString());
    pattern.set_subject_type(subjectType.toStdString());
    pattern.set_object_type(objectType.toStdString());
    // Triggers are appended in the given order, with duplicates and empty texts kept; any trimming
    // is up to the caller.
    for (const QString& trigger : triggers)
        pattern.add_triggers(trigger.toStdString());
    pattern.set_window_tokens(windowTokens);
    return pattern;
}

pa::DependencyMatchPattern makeDependencyMatchPattern(const QString& predicate, const QString& subjectType,
    const QString& objectType, const std::vector<pa::DependencyMatchNode>& nodes,
    const std::vector<pa::DependencyMatchEdge>& edges)
{
    pa::DependencyMatchPattern pattern;
    pattern.set_predicate(predicate.toStdString());
    pattern.set_subject_type(subjectType.toStdString());
    pattern.set_object_type(objectType.toStdString());
    // Nodes and edges are copied in order, so later changes to the caller's vectors do not reach
    // the pattern.
    for (const pa::DependencyMatchNode& node : nodes)
        *pattern.add_nodes() = node;
    for (const pa::DependencyMatchEdge& edge : edges)
        *pattern.add_edges() = edge;
    // These names refer to node ids. The rule form finds its nodes by the same three ids, so a
    // rename has to be made in both places.
    pattern.set_subject_node("subject");
    pattern.set_predicate_node("verb");
    pattern.set_object_node("object");
    return pattern;
}

pa::DependencyMatchNode makeDependencyMatchNode(const QString& id, const std::optional<QString>& pos,
    const std::optional<QString>& dep)
{
    pa::DependencyMatchNode node;
    node.set_id(id.toStdString());
    // An absent value skips the setter: an id "verb" with pos "VERB" and no dep leaves dep unset.
    if (pos)
        node.set_pos(pos->toStdString());
    if (dep)
        node.set_dep(dep->toStdString());
    return node;
}

pa::DependencyMatchEdge makeDependencyMatchEdge(const QString& child)
{
    pa::DependencyMatchEdge edge;
    // ensureEdge in the rule form recognises an existing edge by this parent and its child, so
    // "verb" must stay the same in both.
    edge.set_parent("verb");
    edge.set_child(child.toStdString());
    edge.set_relation(">");
    return edge;
}

} // namespace tolvane
