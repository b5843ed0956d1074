/*
 * Translates between a stored extraction rule pattern and the flat texts of the rule form, and
 * picks the values its selects offer and show. fromPattern reads the first item of each kind and
 * fills gaps through defaultRuleFormOptionValue. toPattern goes the other way on a copy of the
 * stored pattern, writing only the fields of the chosen kind. A caller therefore has to hand
 * toPattern the pattern the form was opened with, or the content the form does not show is lost.
 */
#include "features/analysis_assets/domain/rule_form_fields.h"

#include "features/analysis_assets/domain/extraction_rule_patterns.h"

#include <QRegularExpression>

namespace tolvane {

namespace pa = brivanta::client::plugins::analysis;

namespace {

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

// Gives the one-item-per-line text that splitRuleFormLines takes apart again on saving.
template <class Repeated>
QString joinLines(const Repeated& items)
{
    QStringList lines;
    for (const auto& item : items)
        lines.append(fromStd(item));
    return lines.join(QLatin1Char('\n'));
}

// The dep or pos of the first node with that id whose value is not empty.
QString nodeValue(const pa::DependencyMatchPattern* match, const char* id, bool pos)
{
    // Null stands for a pattern without a dependency match; the empty result makes fromPattern use
    // its default.
    if (!match)
        return {};
    for (const auto& node : match->nodes()) {
        const std::string& value = pos ? node.pos() : node.dep();
        // A node with the right id but an empty value does not end the search, so a later node
        // with the same id can still supply one.
        if (node.id() == id && !value.empty())
            return fromStd(value);
    }
    return {};
}

// Returns the first node with the id, or appends one holding only that id. A node that is found
// keeps its position and its other fields, so setting the verb's pos leaves its dep alone. The
// pointer belongs to the match.
pa::DependencyMatchNode* nodeWithId(pa::DependencyMatchPattern& match, const char* id)
{
    for (auto& node : *match.mutable_nodes()) {
        if (node.id() == id)
            return &node;
    }
    auto* added = match.add_nodes();
    added->set_id(id);
    return added;
}

void ensureEdge(pa::DependencyMatchPattern& match, const char* child)
{
    // Only parent and child are compared: an existing edge from "verb" to the child counts
    // whatever its relation, and keeps it. Without this check each save would add the same edge
    // again.
    for (const auto& edge : match.edges()) {
        if (edge.parent() == "verb" && edge.child() == child)
            return;
    }
    *match.add_edges() = makeDependencyMatchEdge(QString::fromLatin1(child));
}

void setStrings(google::protobuf::RepeatedPtrField<std::string>* target, const QStringList& values)
{
    // Emptying the list first makes lines deleted in the form disappear from the stored rule too;
    // the new values then replace it in form order.
    target->Clear();
    for (const QString& value : values)
        *target->Add() = value.toStdString();
}

} // namespace

QString analysisRuleAssetKindName(AnalysisRuleAssetKind kind)
{
    switch (kind) {
    case AnalysisRuleAssetKind::entityPhrase:
        return QStringLiteral("entityPhrase");
    case AnalysisRuleAssetKind::relationWindow:
        return QStringLiteral("relationWindow");
    case AnalysisRuleAssetKind::dependencyMatch:
        return QStringLiteral("dependencyMatch");
    }
    // Reached only by a value outside the three enumerators, and gives a null string.
    return {};
}

QStringList splitRuleFormLines(const QString& text)
{
    // Built once and reused. "A, B，，C" splits into "A", " B", "" and "C", and the loop below
    // leaves A, B and C.
    static const QRegularExpression separators(QStringLiteral("[\\n,，]"));
    QStringList pieces;
    for (const QString& piece : text.split(separators)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

QString defaultRuleFormOptionValue(const AnalysisRuleFormOptions& options, RuleFormOptionGroup group,
    const QString& preferred)
{
    // With options ORG and PERSON, a preferred PERSON is returned as it is and a preferred PRODUCT
    // gives ORG. Without options PRODUCT itself comes back, so the field still starts with a
    // usable value.
    const QList<RuleFormOption> list = options.optionsFor(group);
    for (const RuleFormOption& option : list) {
        if (option.value == preferred)
            return option.value;
    }
    return list.isEmpty() ? preferred : list.first().value;
}

QList<RuleFormOption> resolvedRuleFormOptions(const QList<RuleFormOption>& options, const QString& fieldText,
    const QString& placeholderLabel)
{
    // Real options are returned untouched, even when none equals the field's text;
    // ruleFormSelectValue then settles on the first.
    if (!options.isEmpty())
        return options;
    const QString trimmed = fieldText.trimmed();
    return {{trimmed.isEmpty() ? QStringLiteral("__empty__") : trimmed, placeholderLabel}};
}

QString ruleFormSelectValue(const QList<RuleFormOption>& resolved, const QString& fieldText)
{
    // For an empty field whose only option is the "__empty__" placeholder, nothing matches the
    // empty text, so the first option, the placeholder, is the value shown.
    const QString trimmed = fieldText.trimmed();
    for (const RuleFormOption& option : resolved) {
        if (option.value == trimmed)
            return option.value;
    }
    return resolved.isEmpty() ? QString() : resolved.first().value;
}

RuleFormFields RuleFormFields::fromPattern(AnalysisRuleAssetKind kind, const pa::AnalysisExtractionRulePattern& pattern,
    const AnalysisRuleFormOptions& options)
{
    // These pointers borrow from the pattern and are null when it has no item of that kind. They
    // are set whatever the kind asked for; the kind itself only steers the defaults below.
    const pa::EntityPhrasePattern* entity = pattern.entity_phrases_size() > 0 ? &pattern.entity_phrases(0) : nullptr;
    const pa::RelationWindowPattern* relation =
        pattern.relation_windows_size() > 0 ? &pattern.relation_windows(0) : nullptr;
    const pa::DependencyMatchPattern* dependency =
        pattern.dependency_matches_size() > 0 ? &pattern.dependency_matches(0) : nullptr;
    const bool isRelation = kind == AnalysisRuleAssetKind::relationWindow;
    const bool isDependency = kind == AnalysisRuleAssetKind::dependencyMatch;
    auto preferred = [&options](RuleFormOptionGroup group, const char* value) {
        return defaultRuleFormOptionValue(options, group, QString::fromLatin1(value));
    };

    RuleFormFields fields;
    // A stored entity phrase wins even when its label is empty; the default is only for a pattern
    // without one.
    fields.entityType = entity ? fromStd(entity->label()) : preferred(RuleFormOptionGroup::entityType, "PRODUCT");
    fields.phrases = entity ? joinLines(entity->phrases()) : QString();
    fields.standardName = entity ? fromStd(entity->normalized()) : QString();
    // The shared relation fields come from the relation window if there is one, then from the
    // dependency match. With neither, a relation rule asks for works_for, PERSON and ORG, a
    // dependency rule for created, ORG and PRODUCT, each subject to the options on offer.
    if (relation)
        fields.relationType = fromStd(relation->predicate());
    else if (dependency)
        fields.relationType = fromStd(dependency->predicate());
    else
        fields.relationType = preferred(RuleFormOptionGroup::relationPredicate, isRelation ? "works_for" : "created");
    if (relation)
        fields.subjectType = fromStd(relation->subject_type());
    else if (dependency)
        fields.subjectType = fromStd(dependency->subject_type());
    else
        fields.subjectType = preferred(RuleFormOptionGroup::entityType, isDependency ? "ORG" : "PERSON");
    if (relation)
        fields.objectType = fromStd(relation->object_type());
    else if (dependency)
        fields.objectType = fromStd(dependency->object_type());
    else
        fields.objectType = preferred(RuleFormOptionGroup::entityType, isDependency ? "PRODUCT" : "ORG");
    fields.cueWords = relation ? joinLines(relation->triggers()) : QString();
    // The number is kept as text for the field, so a stored 0 shows as "0" and is not replaced by
    // the default 8.
    fields.window = relation ? QString::number(relation->window_tokens()) : preferred(RuleFormOptionGroup::windowTokens, "8");
    // Unlike the types above, a role or trigger pos that is stored but empty also falls back to
    // its default.
    const QString subjectRole = nodeValue(dependency, "subject", false);
    fields.subjectRole = subjectRole.isEmpty() ? preferred(RuleFormOptionGroup::dependencyRole, "nsubj") : subjectRole;
    const QString objectRole = nodeValue(dependency, "object", false);
    fields.objectRole = objectRole.isEmpty() ? preferred(RuleFormOptionGroup::dependencyRole, "obj") : objectRole;
    const QString triggerPos = nodeValue(dependency, "verb", true);
    fields.triggerPos = triggerPos.isEmpty() ? preferred(RuleFormOptionGroup::tokenPos, "VERB") : triggerPos;
    return fields;
}

pa::AnalysisExtractionRulePattern RuleFormFields::toPattern(AnalysisRuleAssetKind kind,
    const pa::AnalysisExtractionRulePattern& stored) const
{
    pa::AnalysisExtractionRulePattern pattern = stored;
    // Replaces whatever version the stored pattern carried, for every kind.
    pattern.set_schema_version(kExtractionRulePatternSchemaVersion);
    switch (kind) {
    case AnalysisRuleAssetKind::entityPhrase: {
        // Editing item 0 in place leaves the items after it as they were; one is added only when
        // the list is empty, so repeated saves do not pile up items.
        auto* entity = pattern.entity_phrases_size() > 0 ? pattern.mutable_entity_phrases(0) : pattern.add_entity_phrases();
        entity->set_label(entityType.trimmed().toStdString());
        setStrings(entity->mutable_phrases(), splitRuleFormLines(phrases));
        entity->set_normalized(standardName.trimmed().toStdString());
        break;
    }
    case AnalysisRuleAssetKind::relationWindow: {
        auto* relation =
            pattern.relation_windows_size() > 0 ? pattern.mutable_relation_windows(0) : pattern.add_relation_windows();
        relation->set_predicate(relationType.trimmed().toStdString());
        relation->set_subject_type(subjectType.trimmed().toStdString());
        relation->set_object_type(objectType.trimmed().toStdString());
        setStrings(relation->mutable_triggers(), splitRuleFormLines(cueWords));
        // "12" is stored as 12. An empty text, "abc", "2.5" or a number beyond int fails to parse
        // and gives 8, the same default the form starts with.
        bool ok = false;
        const int tokens = window.trimmed().toInt(&ok);
        relation->set_window_tokens(ok ? tokens : 8);
        break;
    }
    case AnalysisRuleAssetKind::dependencyMatch: {
        const bool fresh = pattern.dependency_matches_size() == 0;
        auto* match = fresh ? pattern.add_dependency_matches() : pattern.mutable_dependency_matches(0);
        match->set_predicate(relationType.trimmed().toStdString());
        match->set_subject_type(subjectType.trimmed().toStdString());
        match->set_object_type(objectType.trimmed().toStdString());
        // A new rule lists verb, subject, object in that order.
        nodeWithId(*match, "verb")->set_pos(triggerPos.trimmed().toStdString());
        // Only dep is written on the subject and object nodes, and only pos on the verb, so
        // whatever else a stored node holds survives.
        nodeWithId(*match, "subject")->set_dep(subjectRole.trimmed().toStdString());
        nodeWithId(*match, "object")->set_dep(objectRole.trimmed().toStdString());
        // Adds the two edges only where they are missing, so further edges of a stored match stay.
        ensureEdge(*match, "subject");
        ensureEdge(*match, "object");
        // Points the match at the three nodes edited above, even if the stored rule named others.
        match->set_subject_node("subject");
        match->set_predicate_node("verb");
        match->set_object_node("object");
        break;
    }
    }
    return pattern;
}

} // namespace tolvane
