// The skill list's rules that the picker and the composer lean on: which skills may be selected,
// what a selection costs, the summary and search of a skill, which dependency the app may install,
// and what the dependency badge says.

#include "skills_fixture.h"

#include "features/skills/state/available_skills_state.h"
#include "features/skills/picker/skill_picker_labels.h"
#include "features/skills/state/skill_host_install.h"
#include "features/skills/state/skill_list_queries.h"

namespace tolvane::test {
namespace {

// A dependency that a typed value can satisfy, in contrast to the tool from mcpDependency(). It is
// required unless the caller says otherwise.
llm::SkillDependency secretDependency(const std::string& id, bool optional = false)
{
    llm::SkillDependency dependency;
    dependency.set_dependency_id(id);
    dependency.set_optional(optional);
    dependency.mutable_secret()->set_key("token");
    return dependency;
}

// A report that the secret still has to be entered. The digest is 32 bytes by default, the length
// of a SHA-256 value; another length makes a report that must not be accepted.
llm::SkillDependencyStatus secretAsked(const llm::SkillDependency& dependency, std::size_t digestBytes = 32)
{
    auto status = statusOf(dependency, llm::SKILL_DEPENDENCY_STATE_USER_INPUT_REQUIRED,
        llm::SKILL_DEPENDENCY_REASON_SECRET_REQUIRED);
    status.set_resolved_consumer_sha256(std::string(digestBytes, '\x01'));
    return status;
}

// A skill without dependencies is free, and one with dependencies needs a report. If the report is
// not ready, the skill can still be chosen when all that is missing among the required
// dependencies is a secret the user can type.
TEST(SkillRules, CanSelectFollowsTheDependencyReport)
{
    const auto secret = secretDependency("key");
    const auto optionalSecret = secretDependency("extra", true);
    const auto tool = mcpDependency("search");
    // A status that names no dependency at all. It must not count as an optional or a required one
    // that makes the skill selectable.
    llm::SkillDependencyStatus noRequirement;
    noRequirement.set_state(llm::SKILL_DEPENDENCY_STATE_MISSING);
    const struct {
        const char* name;
        std::vector<llm::SkillDependency> dependencies;
        // No value means that the skill has not been inspected, which is different from a report
        // that says it is not ready.
        std::optional<llm::SkillDependencyInspection> report;
        bool selectable;
    } cases[] = {
        {"no dependencies, no report", {}, std::nullopt, true},
        {"dependencies, no report", {tool}, std::nullopt, false},
        {"ready", {tool}, inspection("s", true, {}), true},
        {"only a typeable secret", {secret}, inspection("s", false, {secretAsked(secret)}), true},
        {"a 31-byte digest", {secret}, inspection("s", false, {secretAsked(secret, 31)}), false},
        {"an optional tool missing besides a secret", {secret, tool},
            inspection("s", false,
                {secretAsked(secret),
                    [&] {
                        // Only the copy inside the status is made optional, while the skill's own
                        // list still has the tool as required. Since the case expects true, the
                        // rule has to go by the status.
                        auto s = statusOf(tool, llm::SKILL_DEPENDENCY_STATE_MISSING,
                            llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE);
                        s.mutable_dependency()->set_optional(true);
                        return s;
                    }()}),
            true},
        {"a required tool missing besides a secret", {secret, tool},
            inspection("s", false,
                {secretAsked(secret),
                    statusOf(tool, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE)}),
            false},
        {"nothing required remains", {optionalSecret}, inspection("s", false, {secretAsked(optionalSecret), noRequirement}),
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state for each case, so no report is left over from the one before. Without a
        // report the map simply has no entry for the skill.
        AvailableSkillsState state;
        state.skills.push_back(skill("s", llm::SKILL_CATEGORY_CODING, 10, c.dependencies));
        if (c.report)
            state.inspections["s"] = *c.report;
        EXPECT_EQ(state.canSelect(state.skills[0]), c.selectable);
    }
}

TEST(SkillRules, TokensSummaryAndSearch)
{
    AvailableSkillsState state;
    state.skills = {skill("a", llm::SKILL_CATEGORY_ROLE, 1200), skill("b", llm::SKILL_CATEGORY_CODING, 300)};
    // An id that is no longer in the list adds nothing: 1200 + 300 + 0 = 1500.
    EXPECT_EQ(state.totalTokens({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("gone")}), 1500);
    EXPECT_EQ(state.totalTokens({}), 0);

    llm::Skill bodyOnly = skill("c", llm::SKILL_CATEGORY_DOMAIN, 1);
    // Without a description the summary comes from the body. The heading and the blank line are
    // skipped, the next two lines are trimmed and joined with a space, and "Third" is left out.
    bodyOnly.set_content("# Heading\n\n First line\nSecond\nThird");
    EXPECT_EQ(skillShortDescription(bodyOnly), QStringLiteral("First line Second"));
    // A description takes the place of the body text, even though the body is still there.
    bodyOnly.set_description("Own words");
    EXPECT_EQ(skillShortDescription(bodyOnly), QStringLiteral("Own words"));

    llm::Skill tagged = skill("d", llm::SKILL_CATEGORY_WORKFLOW, 1);
    // Replaces the Chinese title from skill(), so the search for that word finds a and b but not
    // d.
    tagged.set_title("Release notes");
    tagged.add_tags("Changelog");
    // The tagged skill stands in the middle on purpose: the blank query must give a, d, b, which
    // shows that filtering keeps the order of the list.
    const std::vector<llm::Skill> all = {state.skills[0], tagged, state.skills[1]};
    // A query is trimmed first, so three spaces match everything. " CHANGE" finds the tag
    // "Changelog", so case does not matter and part of a word is enough.
    const struct {
        QString query;
        std::vector<std::string> ids;
    } searches[] = {
        {QStringLiteral("   "), {"a", "d", "b"}},
        {QStringLiteral(" CHANGE"), {"d"}},
        {QStringLiteral("技能"), {"a", "b"}},
        {QStringLiteral("nothing"), {}},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.query.toStdString());
        std::vector<std::string> ids;
        for (const auto& found : filterSkillsForQuery(all, search.query))
            ids.push_back(found.skill_id());
        EXPECT_EQ(ids, search.ids);
    }
}

TEST(SkillRules, OnlyAMissingMarketServerIsInstallableByTheApp)
{
    // Passes its arguments straight on to statusOf() whatever the state, so the available case can
    // be built with it as well.
    const auto missing = [](const llm::SkillDependency& dependency, llm::SkillDependencyState state,
                             llm::SkillDependencyReason reason) { return statusOf(dependency, state, reason); };
    // A name made of spaces counts as no name.
    auto noTool = mcpDependency("x");
    noTool.mutable_mcp()->set_tool_name("  ");
    auto noMarket = mcpDependency("x");
    noMarket.mutable_mcp()->set_market_id("");
    // The first case meets every condition. Each one after it, up to the secret, changes a single
    // thing: the server id, the reason, the tool name, the market id or the state. A failing case
    // therefore points to the condition that broke.
    const struct {
        const char* name;
        llm::SkillDependencyStatus status;
        bool installable;
    } cases[] = {
        {"market server missing", missing(mcpDependency("x"), llm::SKILL_DEPENDENCY_STATE_MISSING,
                                      llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE), true},
        {"bound to a configured server", missing(mcpDependency("x", "srv-1"), llm::SKILL_DEPENDENCY_STATE_MISSING,
                                             llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE), false},
        {"tool missing on the server", missing(mcpDependency("x"), llm::SKILL_DEPENDENCY_STATE_MISSING,
                                           llm::SKILL_DEPENDENCY_REASON_MCP_TOOL_UNAVAILABLE), false},
        {"blank tool", missing(noTool, llm::SKILL_DEPENDENCY_STATE_MISSING,
                           llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE), false},
        {"no market entry", missing(noMarket, llm::SKILL_DEPENDENCY_STATE_MISSING,
                                llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE), false},
        {"available", missing(mcpDependency("x"), llm::SKILL_DEPENDENCY_STATE_AVAILABLE,
                          llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE), false},
        {"a secret", secretAsked(secretDependency("k")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isHostInstallable(c.status), c.installable);
    }
}

// The order of the conditions matters because several can hold at once. No report comes first,
// then what blocks the selection, then a needed approval, and ready is what remains.
TEST(SkillRules, TheBadgeTakesTheFirstConditionThatApplies)
{
    const auto secret = secretDependency("k");
    const auto tool = mcpDependency("x");
    // Used twice below. When the skill cannot be selected the badge asks for input, and when it
    // can, the same report reads as ready, because the secret can be typed later.
    const auto asked = inspection("s", false, {secretAsked(secret)});
    const auto toolMissing = inspection("s", false,
        {statusOf(tool, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_MCP_SERVER_UNAVAILABLE)});
    // Ready and without open statuses, but with approval asked for, which has to show in place of
    // plain ready.
    const auto approval = inspection("s", true, {}, true);
    const auto ready = inspection("s", true, {});
    const struct {
        // A pointer, so that null can stand for a report that has not arrived. The others point to
        // the locals above, which outlive the loop.
        const llm::SkillDependencyInspection* report;
        bool selectable;
        const char* key;
        SkillBadgeTone tone;
    } cases[] = {
        {nullptr, false, "skill.dependency.checking", SkillBadgeTone::muted},
        {&asked, false, "skill.dependency.input_required", SkillBadgeTone::error},
        {&toolMissing, false, "skill.dependency.missing", SkillBadgeTone::error},
        {&approval, true, "skill.dependency.approval", SkillBadgeTone::tertiary},
        {&asked, true, "skill.dependency.ready", SkillBadgeTone::success},
        {&ready, true, "skill.dependency.ready", SkillBadgeTone::success},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const SkillDependencyBadgeLook look = skillDependencyBadgeLook(c.report, c.selectable);
        // The look holds a translation key and not a finished text, so this check does not depend
        // on a language.
        EXPECT_EQ(look.label.key, QString::fromLatin1(c.key));
        EXPECT_EQ(look.tone, c.tone);
    }
}

} // namespace
} // namespace tolvane::test
