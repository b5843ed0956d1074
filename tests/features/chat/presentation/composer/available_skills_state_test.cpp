// The skill list's answers to the composer: which skills may be selected and which secrets a
// selection still needs, and a failed load that leaves nothing selectable.

#include "features/skills/state/available_skills_notifier.h"

#include "core/services/common_public_failure.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Has the 32 bytes of a raw SHA-256 digest. The length matters to the state: the "short-digest"
// skill below has 31 bytes and gets no answer.
const std::string kDigest(32, '\xab');

// The key, environment name and script path are fixed here and read back from the finished
// requirement in the first test.
llm::SkillDependency secretDependency(const std::string& id, bool optional = false)
{
    llm::SkillDependency dependency;
    dependency.set_dependency_id(id);
    dependency.set_optional(optional);
    dependency.mutable_secret()->set_key("API key");
    dependency.mutable_secret()->set_environment_name("API_KEY");
    dependency.mutable_secret()->set_script_relative_path("scripts/run.py");
    return dependency;
}

llm::SkillDependency toolDependency(const std::string& id)
{
    llm::SkillDependency dependency;
    dependency.set_dependency_id(id);
    dependency.mutable_tool()->set_tool_id("web");
    return dependency;
}

// The status holds a full copy of the dependency it reports on, so the rows below pass the same
// object to both the skill and its report.
llm::SkillDependencyStatus status(const llm::SkillDependency& dependency, llm::SkillDependencyState state,
    llm::SkillDependencyReason reason, const std::string& digest = kDigest)
{
    llm::SkillDependencyStatus s;
    *s.mutable_dependency() = dependency;
    s.set_state(state);
    s.set_reason(reason);
    s.set_resolved_consumer_sha256(digest);
    return s;
}

// This pair of state and reason is what turns a dependency into a secret the user is asked for,
// provided the digest has its full length.
llm::SkillDependencyStatus secretNeeded(const llm::SkillDependency& dependency, const std::string& digest = kDigest)
{
    return status(dependency, llm::SKILL_DEPENDENCY_STATE_USER_INPUT_REQUIRED, llm::SKILL_DEPENDENCY_REASON_SECRET_REQUIRED, digest);
}

struct SkillRow {
    std::string id;
    std::vector<llm::SkillDependency> dependencies;
    // None differs from false: with none the skill has no inspection entry at all, and any
    // statuses in the row are ignored.
    std::optional<bool> ready;   // none: no report
    std::vector<llm::SkillDependencyStatus> statuses;
};

// Builds the state directly, without the notifier, so the answers can be tested for reports of any
// shape. Inspections are stored by skill id, and that id links a skill to its report.
AvailableSkillsState stateOf(const std::vector<SkillRow>& rows)
{
    AvailableSkillsState state;
    for (const SkillRow& row : rows) {
        llm::Skill skill;
        skill.set_skill_id(row.id);
        skill.set_title("Title " + row.id);
        for (const auto& dependency : row.dependencies) {
            *skill.add_dependencies() = dependency;
        }
        state.skills.push_back(skill);
        if (row.ready) {
            llm::SkillDependencyInspection inspection;
            inspection.set_skill_id(row.id);
            inspection.set_ready_for_selection(*row.ready);
            for (const auto& s : row.statuses) {
                *inspection.add_statuses() = s;
            }
            state.inspections[row.id] = inspection;
        }
    }
    return state;
}

TEST(AvailableSkillsState, SecretRequirementsOfASelection)
{
    const auto secret = secretDependency("secret-1");
    const auto optionalSecret = secretDependency("secret-2", true);
    const auto tool = toolDependency("tool-1");
    // Each row pairs a skill's dependencies with one kind of report. In "ready-optional-missing"
    // the missing secret is optional and the skill is still ready, so nothing is asked for; in
    // "tool-missing" the obstacle is one that no secret can remove.
    const AvailableSkillsState state = stateOf({
        {"plain", {}, std::nullopt, {}},
        {"needs-secret", {secret, optionalSecret}, false, {secretNeeded(secret), secretNeeded(optionalSecret)}},
        {"short-digest", {secret}, false, {secretNeeded(secret, std::string(31, 'x'))}},
        {"ready-available", {secret}, true,
            {status(secret, llm::SKILL_DEPENDENCY_STATE_AVAILABLE, llm::SKILL_DEPENDENCY_REASON_NONE)}},
        {"ready-optional-missing", {tool, optionalSecret}, true,
            {status(tool, llm::SKILL_DEPENDENCY_STATE_AVAILABLE, llm::SKILL_DEPENDENCY_REASON_NONE),
                status(optionalSecret, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_SECRET_REQUIRED)}},
        {"tool-missing", {tool}, false,
            {status(tool, llm::SKILL_DEPENDENCY_STATE_MISSING, llm::SKILL_DEPENDENCY_REASON_TOOL_UNAVAILABLE)}},
        {"unreported", {tool}, std::nullopt, {}},
    });
    // An empty list means that nothing is needed, while none means that the question can't be
    // answered. "plain" gets the empty list without a report because it has no dependencies, but
    // "unreported" has one and gets none. One unknown id, "nobody", takes away the answer for the
    // whole selection, even though "needs-secret" alone would have one.
    const struct {
        QStringList selection;
        std::optional<std::vector<std::string>> dependencyIds;   // none: not known
    } cases[] = {
        {{}, std::vector<std::string>{}},
        {{QStringLiteral("plain")}, std::vector<std::string>{}},
        {{QStringLiteral("plain"), QStringLiteral("needs-secret")}, std::vector<std::string>{"secret-1", "secret-2"}},
        {{QStringLiteral("short-digest")}, std::nullopt},
        {{QStringLiteral("ready-available")}, std::nullopt},
        {{QStringLiteral("ready-optional-missing")}, std::vector<std::string>{}},
        {{QStringLiteral("tool-missing")}, std::nullopt},
        {{QStringLiteral("unreported")}, std::nullopt},
        {{QStringLiteral("needs-secret"), QStringLiteral("nobody")}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection.join(QLatin1Char(',')).toStdString());
        const auto requirements = state.secretInputRequirements(c.selection);
        // A mismatch ends the test here, so the lines below never read an optional that is empty
        // on one side only.
        ASSERT_EQ(requirements.has_value(), c.dependencyIds.has_value());
        if (!requirements) {
            continue;
        }
        std::vector<std::string> ids;
        for (const auto& requirement : *requirements) {
            // Optional secrets are listed too, in the order of the skill's dependencies: secret-1,
            // then secret-2.
            ids.push_back(requirement.dependencyId);
        }
        EXPECT_EQ(ids, *c.dependencyIds);
    }
    const auto needed = *state.secretInputRequirements({QStringLiteral("needs-secret")});
    EXPECT_EQ(needed[0].skillTitle, "Title needs-secret");
    EXPECT_EQ(needed[0].key, "API key");
    EXPECT_EQ(needed[0].environmentName, "API_KEY");
    EXPECT_EQ(needed[0].scriptRelativePath, "scripts/run.py");
    // The digest comes from the status in the report, not from the dependency, which carries none.
    EXPECT_EQ(needed[0].consumerSha256, kDigest);
    EXPECT_FALSE(needed[0].optional);
    EXPECT_TRUE(needed[1].optional);
}

TEST(AvailableSkillsNotifier, AFailedLoadKeepsTheSkillsButNoReports)
{
    // The source's functions hold these variables by reference, so changing fail later makes the
    // next load of the same notifier fail.
    bool fail = false;
    int inspections = 0;
    const auto secret = secretDependency("secret-1");
    SkillSource source{
        .listSkills = [&]() -> QCoro::Task<llm::ListSkillsResponse> {
            if (fail) {
                CommonPublicFailure failure;
                failure.kind = CommonPublicFailureKind::connection;
                throw failure;
            }
            llm::ListSkillsResponse reply;
            reply.set_success(true);
            llm::Skill* skill = reply.add_skills();
            skill->set_skill_id("s1");
            *skill->add_dependencies() = secret;
            co_return reply;
        },
        .inspect = [&](std::vector<std::string> ids) -> QCoro::Task<llm::InspectSkillDependenciesResponse> {
            ++inspections;
            // An ASSERT macro would not compile here, because it contains a plain return and this
            // lambda is a coroutine. The expected ids show that the notifier inspects exactly the
            // skills it has just listed.
            EXPECT_EQ(ids, std::vector<std::string>{"s1"});
            llm::InspectSkillDependenciesResponse reply;
            reply.set_success(true);
            auto* inspection = reply.add_inspections();
            inspection->set_skill_id("s1");
            *inspection->add_statuses() = secretNeeded(secret);
            co_return reply;
        },
    };
    AvailableSkillsNotifier skills(source);
    testing::waitForTask(skills.load());
    EXPECT_EQ(inspections, 1);
    ASSERT_TRUE(skills.state().secretInputRequirements({QStringLiteral("s1")}));

    fail = true;
    // The failure must not leave load() as an exception, since the wait would pass it on and end
    // the test; it is reported through the state's error instead.
    testing::waitForTask(skills.load());
    EXPECT_FALSE(skills.state().isLoading);
    EXPECT_EQ(skills.state().skills.size(), 1u);
    // Old reports must go although the skills stay: s1 then has a dependency with no report, so
    // its requirements are unknown and an outdated answer can't be used for a selection.
    EXPECT_TRUE(skills.state().inspections.empty());
    EXPECT_TRUE(skills.state().error.has_value());
    EXPECT_FALSE(skills.state().secretInputRequirements({QStringLiteral("s1")}));
}

} // namespace
} // namespace tolvane
