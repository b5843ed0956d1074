/*
 * Checks how a capability catalogue, the resources and a guest's grants become rows and choices,
 * and how changed choices are written back as grants. The builders at the top feed
 * buildCapabilityEntries, and its rows go on to orphanGrants, capabilityChoicesDirty and
 * saveCapabilityChoices. Rows, grants and pending choices meet through a string key such as
 * "knowledge:kb-1:1", so a change to the key's form touches nearly every expectation here. The
 * save tests run against SaveRig, whose steps log their calls in order and remove revoked grants
 * from the guest that the next read returns.
 */
#include "features/identity/voice/presentation/capabilities/capability_entries.h"
#include "features/identity/voice/presentation/capabilities/capability_save.h"

#include "core/utils/app_errors.h"

#include "testing/coro/wait_for_task.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;

// `delegable` reaches the knowledge entry alone; files and plugin stay delegable, so a test can
// see one row withheld while its neighbour remains editable.
gs::GetGuestCapabilityCatalogResponse catalog(bool delegable = true)
{
    gs::GetGuestCapabilityCatalogResponse response;
    auto* knowledge = response.add_capabilities();
    knowledge->set_kind(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_KNOWLEDGE_BASE);
    knowledge->set_delegable(delegable);
    knowledge->set_availability(gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE);
    knowledge->mutable_knowledge()->add_allowed_operations(llm::AGENT_KNOWLEDGE_OPERATION_SEARCH);
    auto* files = response.add_capabilities();
    files->set_kind(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_WORKSPACE_FILE);
    files->set_delegable(true);
    files->set_availability(gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE);
    // The key puts the scope before the operation: this scope and the read operation below give
    // "workspace:3:1".
    files->mutable_workspace_file()->add_allowed_scopes(llm::AGENT_FILE_SYSTEM_SCOPE_CONFIGURED_ROOT);
    files->mutable_workspace_file()->add_allowed_operations(llm::AGENT_FILE_SYSTEM_OPERATION_READ);
    auto* plugin = response.add_capabilities();
    plugin->set_kind(gs::GUEST_MANAGEABLE_CAPABILITY_KIND_PLUGIN);
    plugin->set_delegable(true);
    plugin->set_availability(gs::GUEST_CAPABILITY_AVAILABILITY_AVAILABLE);
    plugin->mutable_plugin()->add_allowed_operations(llm::AGENT_PLUGIN_OPERATION_INVOKE);
    return response;
}

const CapabilityResources kBases{{{QStringLiteral("kb-1"), QStringLiteral("家庭资料")}}, true};
// The flag tells a list that loaded empty from one that did not load: {{}, true} leads to the
// target no_resource, {{}, false} to resource_load_failed.
const CapabilityResources kNoPlugins{{}, true};

// Builds a grant that a catalogue row can express, provided the base is listed and the decision is
// one the rows offer. The local node ceiling is part of that: the orphan test clears it to get a
// grant that no longer fits.
gs::ProfileGuestGrant knowledgeGrant(const std::string& id, const std::string& base, llm::AgentPermissionDecision decision)
{
    gs::ProfileGuestGrant grant;
    grant.set_grant_id(id);
    grant.set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
    auto* access = grant.mutable_rule()->mutable_access()->mutable_knowledge();
    access->set_operation(llm::AGENT_KNOWLEDGE_OPERATION_SEARCH);
    access->set_knowledge_base_id(base);
    grant.mutable_rule()->set_decision(decision);
    return grant;
}

// Carries a configured root id, a detail the row key has no place for. That lets the tests check
// both that such a grant still matches its row and what happens to the root on a save.
gs::ProfileGuestGrant rootedFileGrant(const std::string& id)
{
    gs::ProfileGuestGrant grant;
    grant.set_grant_id(id);
    grant.set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_LOCAL_NODE);
    auto* access = grant.mutable_rule()->mutable_access()->mutable_file_system();
    access->set_operation(llm::AGENT_FILE_SYSTEM_OPERATION_READ);
    access->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_CONFIGURED_ROOT);
    access->set_configured_root_id("root-9");
    grant.mutable_rule()->set_decision(llm::AGENT_PERMISSION_DECISION_ALLOW);
    return grant;
}

// Keeps the order of the grants, so comparing the result checks the order as well as the
// membership.
std::vector<std::string> ids(const std::vector<gs::ProfileGuestGrant>& grants)
{
    std::vector<std::string> out;
    for (const auto& grant : grants) {
        out.push_back(grant.grant_id());
    }
    return out;
}

TEST(CapabilityEntries, RowsFollowTheCatalogueAndTheResourcesThatExist)
{
    const auto rows = buildCapabilityEntries(catalog(), kBases, kNoPlugins);
    // One base times one knowledge operation, one scope times one file operation, and a
    // placeholder for the plugin kind, which has no plugins to list: three rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, QStringLiteral("knowledge:kb-1:1"));
    EXPECT_EQ(rows[0].title, QStringLiteral("settings.voice_guest.capability.knowledge_1"));
    EXPECT_EQ(rows[0].target, QStringLiteral("家庭资料"));
    EXPECT_TRUE(rows[0].editable);
    EXPECT_EQ(rows[1].key, QStringLiteral("workspace:3:1"));
    EXPECT_EQ(rows[1].target, QStringLiteral("settings.voice_guest.capability.workspace_scope.3"));
    EXPECT_EQ(rows[2].key, QStringLiteral("unavailable:plugin"));
    EXPECT_EQ(rows[2].target, QStringLiteral("settings.voice_guest.capability.no_resource"));
    // A placeholder row holds no access, so there is nothing in it that a grant could be made
    // from.
    EXPECT_FALSE(rows[2].access);

    // The workspace row draws on neither resource list, so with both lists failed it still stands
    // between the two placeholders and the plugin row keeps index 2.
    const auto loading = buildCapabilityEntries(catalog(), {{}, false}, {{}, false});
    EXPECT_EQ(loading[0].key, QStringLiteral("unavailable:knowledge"));
    EXPECT_EQ(loading[0].target, QStringLiteral("settings.voice_guest.capability.resource_load_failed"));
    EXPECT_EQ(loading[2].target, QStringLiteral("settings.voice_guest.capability.resource_load_failed"));

    const auto withheld = buildCapabilityEntries(catalog(false), kBases, kNoPlugins);
    EXPECT_FALSE(withheld[0].editable);   // shown, marked unavailable
    EXPECT_TRUE(withheld[1].editable);
}

TEST(CapabilityEntries, GrantsNoRowCanExpressAreOrphans)
{
    // Three of these grants miss the row in one respect each: g-deny by its decision, g-gone by a
    // base that kBases lacks, g-remote by its route ceiling.
    gs::ProfileGuest guest;
    *guest.add_grants() = knowledgeGrant("g-allow", "kb-1", llm::AGENT_PERMISSION_DECISION_ALLOW);
    *guest.add_grants() = knowledgeGrant("g-deny", "kb-1", llm::AGENT_PERMISSION_DECISION_DENY);
    *guest.add_grants() = knowledgeGrant("g-gone", "kb-deleted", llm::AGENT_PERMISSION_DECISION_ASK);
    auto remote = knowledgeGrant("g-remote", "kb-1", llm::AGENT_PERMISSION_DECISION_ASK);
    remote.set_route_ceiling(gs::GUEST_EXECUTION_ROUTE_CEILING_UNSPECIFIED);
    *guest.add_grants() = remote;
    *guest.add_grants() = rootedFileGrant("g-root");

    const auto rows = buildCapabilityEntries(catalog(), kBases, kNoPlugins);
    EXPECT_EQ(ids(orphanGrants(guest, rows)), (std::vector<std::string>{"g-deny", "g-gone", "g-remote"}));
    // g-remote has this same key and says ask, yet the choice is allow: orphans do not count,
    // since an ask that counted would win, as g-ask shows below.
    EXPECT_EQ(choiceFor(guest, QStringLiteral("knowledge:kb-1:1")), GrantChoice::allow);
    EXPECT_EQ(choiceFor(guest, QStringLiteral("workspace:3:1")), GrantChoice::allow);   // the root is not in the key

    *guest.add_grants() = knowledgeGrant("g-ask", "kb-1", llm::AGENT_PERMISSION_DECISION_ASK);
    EXPECT_EQ(choiceFor(guest, QStringLiteral("knowledge:kb-1:1")), GrantChoice::ask);   // any ask wins

    // Dirty means different from what the guest has now, not merely present in the map: g-root
    // already makes this row allow, so only the later change to none counts.
    QMap<QString, GrantChoice> pending{{QStringLiteral("workspace:3:1"), GrantChoice::allow}};
    EXPECT_FALSE(capabilityChoicesDirty(guest, rows, pending));   // the current choice again
    pending[QStringLiteral("workspace:3:1")] = GrantChoice::none;
    EXPECT_TRUE(capabilityChoicesDirty(guest, rows, pending));
}

// The page state as the save sees it: every change reloads the guest.
struct SaveRig {
    // The steps capture `this`, so the rig has to stay in place and outlive the save that uses
    // them.
    CapabilitySaveSteps steps()
    {
        CapabilitySaveSteps s;
        // Copies the guest as it is at the time of the call, so a read after a revocation no
        // longer contains the revoked grant.
        s.currentGuest = [this] { return std::optional<gs::ProfileGuest>(guest); };
        s.revokeGrant = [this](gs::ProfileGuestGrant grant, gs::ProfileGuest) -> QCoro::Task<void> {
            calls.push_back("revoke:" + grant.grant_id());
            auto* grants = guest.mutable_grants();
            for (int i = 0; i < grants->size(); ++i) {
                if (grants->Get(i).grant_id() == grant.grant_id()) {
                    grants->DeleteSubrange(i, 1);
                    // Leaving the loop at once matters: the deletion has shifted the later grants
                    // down under `i`.
                    break;
                }
            }
            co_return;
        };
        // Only logs the put and leaves `guest` as it was, so a later read does not show the new
        // grant.
        s.putGrant = [this](llm::AgentResourceAccess access, llm::AgentPermissionDecision decision,
                         gs::ProfileGuest) -> QCoro::Task<void> {
            // Allow on the knowledge row is logged as "put:knowledge:kb-1:1:3"; ":rooted" follows
            // only if the access names a configured root.
            calls.push_back("put:" + capabilityAccessKey(access).toStdString() + ":" + std::to_string(decision)
                + (access.file_system().configured_root_id().empty() ? "" : ":rooted"));
            // Comes after the logging, so a refused put still appears in `calls`.
            if (failPuts) {
                throw std::runtime_error("refused");
            }
            co_return;
        };
        return s;
    }

    gs::ProfileGuest guest;
    std::vector<std::string> calls;
    bool failPuts = false;
};

TEST(CapabilitySave, AChangedRowRevokesEveryGrantOfItsKeyThenPutsOne)
{
    SaveRig rig;
    *rig.guest.add_grants() = knowledgeGrant("g-1", "kb-1", llm::AGENT_PERMISSION_DECISION_ALLOW);
    *rig.guest.add_grants() = knowledgeGrant("g-2", "kb-1", llm::AGENT_PERMISSION_DECISION_ALLOW);
    *rig.guest.add_grants() = rootedFileGrant("g-root");
    const auto rows = buildCapabilityEntries(catalog(), kBases, kNoPlugins);
    QMap<QString, GrantChoice> pending{
        {QStringLiteral("knowledge:kb-1:1"), GrantChoice::allow},   // same choice, but two grants collapse
        {QStringLiteral("workspace:3:1"), GrantChoice::ask},
    };
    testing::waitForTask(saveCapabilityChoices(rows, pending, rig.steps()));
    // Each row's revocations precede its put, and the first row is finished before the second
    // begins. The workspace entry ends in 2 for ask without ":rooted", so the new grant does not
    // carry root-9 over.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"revoke:g-1", "revoke:g-2", "put:knowledge:kb-1:1:3", "revoke:g-root",
                             "put:workspace:3:1:2"}));

    // With a single grant that already says allow there is nothing to collapse or change, so
    // neither step is called.
    SaveRig unchanged;
    *unchanged.guest.add_grants() = knowledgeGrant("g-1", "kb-1", llm::AGENT_PERMISSION_DECISION_ALLOW);
    testing::waitForTask(saveCapabilityChoices(rows, {{QStringLiteral("knowledge:kb-1:1"), GrantChoice::allow}},
        unchanged.steps()));
    EXPECT_TRUE(unchanged.calls.empty());

    SaveRig cleared;
    *cleared.guest.add_grants() = knowledgeGrant("g-1", "kb-1", llm::AGENT_PERMISSION_DECISION_ASK);
    testing::waitForTask(saveCapabilityChoices(rows, {{QStringLiteral("knowledge:kb-1:1"), GrantChoice::none}},
        cleared.steps()));
    // Choosing none ends with the revocation; no put follows.
    EXPECT_EQ(cleared.calls, std::vector<std::string>{"revoke:g-1"});
}

TEST(CapabilitySave, AFailureStopsAtTheFailedRow)
{
    SaveRig rig;
    rig.failPuts = true;
    const auto rows = buildCapabilityEntries(catalog(), kBases, kNoPlugins);
    QMap<QString, GrantChoice> pending{
        {QStringLiteral("knowledge:kb-1:1"), GrantChoice::ask},
        {QStringLiteral("workspace:3:1"), GrantChoice::allow},
    };
    EXPECT_THROW(testing::waitForTask(saveCapabilityChoices(rows, pending, rig.steps())), std::runtime_error);
    // The guest has no grants, so the first row goes straight to its put. That throws, and the
    // workspace row is never reached.
    EXPECT_EQ(rig.calls, std::vector<std::string>{"put:knowledge:kb-1:1:2"});

    SaveRig gone;
    auto steps = gone.steps();
    // A guest that cannot be read ends the save with a StateError instead of passing for a save
    // with nothing to do.
    steps.currentGuest = [] { return std::optional<gs::ProfileGuest>(); };
    EXPECT_THROW(testing::waitForTask(saveCapabilityChoices(rows, pending, steps)), StateError);
}

} // namespace
} // namespace tolvane
