// The rule form's values from a stored pattern and back: defaults from the node agent's options,
// the split lists, and a save that keeps what the form does not show.

#include "features/analysis_assets/domain/rule_form_fields.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pa = brivanta::client::plugins::analysis;
using Kind = AnalysisRuleAssetKind;

// Gives each option a label that differs from its value, so PERSON is labelled PERSON-label. A
// field filled from the label instead of the value then fails the comparisons below.
AnalysisRuleFormOptions optionsOf(std::initializer_list<std::pair<RuleFormOptionGroup, QStringList>> groups)
{
    AnalysisRuleFormOptions options;
    for (const auto& [group, values] : groups) {
        QList<RuleFormOption> list;
        for (const QString& value : values)
            list.append({value, value + QStringLiteral("-label")});
        options.groups.insert(group, list);
    }
    return options;
}

// The order inside a group matters: works_for and 8 stand second in theirs, so a new relation rule
// that simply took the first option would open on created and 4 and be caught.
const AnalysisRuleFormOptions kFullOptions = optionsOf({
    {RuleFormOptionGroup::entityType, {"PERSON", "ORG", "PRODUCT"}},
    {RuleFormOptionGroup::relationPredicate, {"created", "works_for"}},
    {RuleFormOptionGroup::dependencyRole, {"obj", "nsubj"}},
    {RuleFormOptionGroup::tokenPos, {"NOUN", "VERB"}},
    {RuleFormOptionGroup::windowTokens, {"4", "8"}},
});

TEST(RuleFormFields, ANewRuleOpensOnThePreferredOptionsOrTheFirstOfEachGroup)
{
    struct Case {
        Kind kind;
        AnalysisRuleFormOptions options;
        QString relation, subject, object, window, subjectRole, objectRole, pos, entity;
    };
    // Lists no predicates, token positions or windows. Neither nsubj nor obj is among its roles,
    // so subject and object both end on agent.
    const AnalysisRuleFormOptions sparse = optionsOf({{RuleFormOptionGroup::entityType, {"EVENT", "PERSON"}},
        {RuleFormOptionGroup::dependencyRole, {"agent"}}});
    const Case cases[] = {
        {Kind::relationWindow, kFullOptions, "works_for", "PERSON", "ORG", "8", "nsubj", "obj", "VERB", "PRODUCT"},
        {Kind::dependencyMatch, kFullOptions, "created", "ORG", "PRODUCT", "8", "nsubj", "obj", "VERB", "PRODUCT"},
        // A group without the preferred value gives its first option; a group without options the preferred one.
        {Kind::dependencyMatch, sparse, "created", "EVENT", "EVENT", "8", "agent", "agent", "VERB", "EVENT"},
    };
    for (const Case& c : cases) {
        // An empty pattern has no stored item to read, so the fields come from the options and the
        // kind's preferences. The same full options give works_for for relationWindow and created
        // for dependencyMatch.
        const auto fields = RuleFormFields::fromPattern(c.kind, {}, c.options);
        EXPECT_EQ(fields.relationType, c.relation);
        EXPECT_EQ(fields.subjectType, c.subject);
        EXPECT_EQ(fields.objectType, c.object);
        EXPECT_EQ(fields.window, c.window);
        EXPECT_EQ(fields.subjectRole, c.subjectRole);
        EXPECT_EQ(fields.objectRole, c.objectRole);
        EXPECT_EQ(fields.triggerPos, c.pos);
        EXPECT_EQ(fields.entityType, c.entity);
        EXPECT_TRUE(fields.cueWords.isEmpty());
    }
}

TEST(RuleFormFields, ANewRelationRuleSavedUnchangedIsOneWindowOfEightTokens)
{
    // The second argument of toPattern is the pattern the fields are laid over; with an empty one
    // the window has to be added. The text 8 arrives as the number 8, and the empty cue words as
    // no triggers.
    const auto pattern = RuleFormFields::fromPattern(Kind::relationWindow, {}, kFullOptions).toPattern(Kind::relationWindow, {});
    EXPECT_EQ(pattern.schema_version(), "analysis-extraction-rule-pattern-v1");
    ASSERT_EQ(pattern.relation_windows_size(), 1);
    EXPECT_EQ(pattern.entity_phrases_size(), 0);
    const auto& window = pattern.relation_windows(0);
    EXPECT_EQ(window.predicate(), "works_for");
    EXPECT_EQ(window.subject_type(), "PERSON");
    EXPECT_EQ(window.object_type(), "ORG");
    EXPECT_EQ(window.triggers_size(), 0);
    EXPECT_EQ(window.window_tokens(), 8);
}

TEST(RuleFormFields, ListsSplitAtLinesAndCommasAndAWindowThatIsNoNumberIsEight)
{
    RuleFormFields fields = RuleFormFields::fromPattern(Kind::entityPhrase, {}, kFullOptions);
    // Mixes a full-width comma, an ASCII comma, a blank line and padding. Four phrases must come
    // out: the empty piece between the two line breaks is dropped and the last one is trimmed.
    fields.phrases = QStringLiteral("苹果，香蕉,橙子\n\n  梨  ");
    fields.standardName = QStringLiteral("  水果 ");
    const auto entity = fields.toPattern(Kind::entityPhrase, {}).entity_phrases(0);
    ASSERT_EQ(entity.phrases_size(), 4);
    EXPECT_EQ(entity.phrases(0), "苹果");
    EXPECT_EQ(entity.phrases(3), "梨");
    EXPECT_EQ(entity.normalized(), "水果");

    // This is the value a select without options shows, so the window field has to cope with it in
    // place of a number.
    fields.window = QStringLiteral("__empty__");
    EXPECT_EQ(fields.toPattern(Kind::relationWindow, {}).relation_windows(0).window_tokens(), 8);
}

TEST(RuleFormFields, SavingEditsTheFirstItemAndKeepsEverythingElse)
{
    pa::AnalysisExtractionRulePattern stored;
    // The rule id, the confidence, the second window and the entity phrase are not edited through
    // these fields; they survive because the stored pattern is handed back to toPattern.
    auto* first = stored.add_relation_windows();
    first->set_predicate("works_for");
    first->set_rule_id("r1");
    first->set_confidence(0.7);
    first->add_triggers("任职");
    stored.add_relation_windows()->set_predicate("created");
    stored.add_entity_phrases()->set_label("ORG");

    RuleFormFields fields = RuleFormFields::fromPattern(Kind::relationWindow, stored, kFullOptions);
    EXPECT_EQ(fields.cueWords, QStringLiteral("任职"));
    // The added line turns one trigger into two, which shows that the first window was rewritten
    // while its neighbours were left.
    fields.cueWords = QStringLiteral("任职\n就职");
    const auto saved = fields.toPattern(Kind::relationWindow, stored);

    ASSERT_EQ(saved.relation_windows_size(), 2);
    EXPECT_EQ(saved.relation_windows(0).rule_id(), "r1");
    EXPECT_FLOAT_EQ(saved.relation_windows(0).confidence(), 0.7f);
    EXPECT_EQ(saved.relation_windows(0).triggers_size(), 2);
    EXPECT_EQ(saved.relation_windows(1).predicate(), "created");
    EXPECT_EQ(saved.entity_phrases_size(), 1);

    // Read back, the form shows what it saved.
    EXPECT_EQ(RuleFormFields::fromPattern(Kind::relationWindow, saved, kFullOptions), fields);
}

TEST(RuleFormFields, ADependencyRuleNamesItsThreeNodesAndHangsBothEdgesFromTheVerb)
{
    pa::AnalysisExtractionRulePattern stored;
    auto* match = stored.add_dependency_matches();
    // One of the three nodes is stored, so the save has to reuse it for the subject and add the
    // verb and the object. The lemma stands for what the form does not show.
    auto* subject = match->add_nodes();
    subject->set_id("subject");
    subject->set_dep("nsubj");
    subject->set_lemma("kept");
    RuleFormFields fields = RuleFormFields::fromPattern(Kind::dependencyMatch, stored, kFullOptions);
    fields.subjectRole = QStringLiteral("agent");
    const auto saved = fields.toPattern(Kind::dependencyMatch, stored).dependency_matches(0);

    ASSERT_EQ(saved.nodes_size(), 3);
    EXPECT_EQ(saved.nodes(0).id(), "subject");
    EXPECT_EQ(saved.nodes(0).dep(), "agent");
    EXPECT_EQ(saved.nodes(0).lemma(), "kept");
    EXPECT_EQ(saved.nodes(1).id(), "verb");
    EXPECT_EQ(saved.nodes(1).pos(), "VERB");
    EXPECT_EQ(saved.nodes(2).dep(), "obj");
    ASSERT_EQ(saved.edges_size(), 2);
    EXPECT_EQ(saved.edges(0).parent(), "verb");
    EXPECT_EQ(saved.edges(1).child(), "object");
    EXPECT_EQ(saved.subject_node(), "subject");
    EXPECT_EQ(saved.predicate_node(), "verb");
    EXPECT_EQ(saved.object_node(), "object");
}

TEST(RuleFormFields, ASelectAlwaysHoldsAnOption)
{
    struct Case {
        QList<RuleFormOption> options;
        QString field;
        QString shown;
    };
    const QList<RuleFormOption> predicates{{"created", "创建"}, {"works_for", "任职于"}};
    const Case cases[] = {
        {{}, QString(), QStringLiteral("__empty__")},
        {{}, QStringLiteral("  located_in "), QStringLiteral("located_in")},
        {predicates, QStringLiteral("works_for"), QStringLiteral("works_for")},
        {predicates, QStringLiteral("founded"), QStringLiteral("created")},
    };
    for (const Case& c : cases) {
        // The options are resolved first and the shown value is picked from the result. Without
        // options the trimmed field becomes the choice, or __empty__ if it is blank; with options,
        // a field that is not among them, such as founded, gives way to the first, created.
        const auto resolved = resolvedRuleFormOptions(c.options, c.field, QStringLiteral("暂无可选项"));
        EXPECT_EQ(ruleFormSelectValue(resolved, c.field), c.shown) << c.field.toStdString();
    }
}

} // namespace
} // namespace tolvane
