// The knowledge-base list and selection against the fake node agent: load, refresh, local patches
// after create, update and delete, and what a refused call leaves behind.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::pumpUntil;
namespace common = brivanta::client::common;

// Drives the knowledge-base list holder through load, refresh, create, update and delete, and
// compares the names it holds after each step. Every test queues the agent's replies before the
// call that takes them, gets the holder from the container, and waits for the load before it
// changes anything, because changes are patched only into a list that is already held. Two kinds
// of failure are played: a reply that says no, built by refused(), and a call that fails with a
// gRPC status.
kb::KnowledgeBaseInfo info(const std::string& id, const std::string& name)
{
    kb::KnowledgeBaseInfo base;
    base.set_knowledge_base_id(id);
    base.set_name(name);
    base.mutable_created_at()->set_seconds(1'700'000'000);
    base.mutable_updated_at()->set_seconds(1'700'000'000);
    return base;
}

kb::ListKnowledgeBasesResponse listing(std::initializer_list<std::pair<std::string, std::string>> bases)
{
    kb::ListKnowledgeBasesResponse reply;
    reply.set_success(true);
    for (const auto& [id, name] : bases)
        *reply.add_knowledge_bases() = info(id, name);
    return reply;
}

// Builds a reply for a call that arrives but is turned down: the success flag is false and an
// error code is set, while the gRPC status stays OK. It works for reply types that have both a
// success and an error field.
template <typename Reply>
Reply refused()
{
    Reply reply;
    reply.set_success(false);
    reply.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    return reply;
}

// Reduces the state to its names in list order, so one comparison checks content and order
// together. The state must hold a value.
QStringList names(const KnowledgeBaseListState& state)
{
    QStringList result;
    for (const auto& base : state.value())
        result.append(base.name);
    return result;
}

class KnowledgeBaseListTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    // The list as first loaded from `reply`.
    KnowledgeBaseListNotifier& loaded(kb::ListKnowledgeBasesResponse reply)
    {
        // The reply is queued before the read, since the read is what starts the load.
        agent.admin.listKnowledgeBases.pushSuccess(std::move(reply));
        auto& list = container.read(knowledgeBaseListProvider);
        EXPECT_TRUE(pumpUntil([&] { return !list.state().isLoading(); }));
        return list;
    }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KnowledgeBaseGrpcService service{channels};
    // Declared last and so destroyed first, while the service and channel its holders use still
    // exist.
    ProviderContainer container{{knowledgeBaseServiceProvider.overrideWithValue(&service)}};
};

TEST_F(KnowledgeBaseListTest, LoadsRecordsAndARefreshDropsTheListUntilItsAnswer)
{
    auto& list = loaded(listing({{"kb-1", "Manuals"}, {"kb-2", "Contracts"}}));
    ASSERT_EQ(list.state().kind(), KnowledgeBaseListState::Kind::Data);
    EXPECT_EQ(names(list.state()), QStringList({"Manuals", "Contracts"}));
    // info() sets no analysis engine, so this profile id is filled in when the reply is turned
    // into a record.
    EXPECT_EQ(list.state().value().at(0).analysisEngineConfig.analysisProfileId, "spacy:default");

    auto& selection = container.read(selectedKnowledgeBaseProvider);
    EXPECT_FALSE(selection.state());
    selection.setState(list.state().value().at(1));

    agent.admin.listKnowledgeBases.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw"));
    // The task is kept instead of awaited at once, so that the state between the request and its
    // answer can be checked.
    auto failing = list.refresh();
    EXPECT_TRUE(list.state().isLoading());
    EXPECT_FALSE(list.state().hasValue()) << "a refresh shows no stale list";
    // The failure does not come out of the task, or this line would end the test; a refresh
    // reports it through the list's state, unlike create, update and delete, which throw to their
    // caller.
    waitForTask(std::move(failing));
    EXPECT_TRUE(list.state().hasError());
    EXPECT_FALSE(list.state().hasValue());

    agent.admin.listKnowledgeBases.pushSuccess(listing({{"kb-2", "Contracts"}}));
    waitForTask(list.refresh());
    EXPECT_EQ(names(list.state()), QStringList({"Contracts"}));
    ASSERT_TRUE(selection.state());
    // The selection is held apart from the list: it survived the loading state, the failed refresh
    // and a new list in which its entry moved from index 1 to 0.
    EXPECT_EQ(selection.state()->id, "kb-2") << "the open knowledge base stays open across reloads";
}

TEST_F(KnowledgeBaseListTest, CreateUpdateAndDeletePatchTheHeldListWithoutAReload)
{
    auto& list = loaded(listing({{"kb-1", "A"}, {"kb-2", "B"}, {"kb-3", "C"}}));

    kb::CreateKnowledgeBaseResponse created;
    created.set_success(true);
    *created.mutable_knowledge_base() = info("kb-4", "D");
    agent.admin.createKnowledgeBase.pushSuccess(created);
    kb::CreateKnowledgeBaseRequest create;
    create.set_name("D");
    EXPECT_EQ(waitForTask(list.createKnowledgeBase(create)).id, "kb-4");
    // The new entry goes to the front, not to the end where a listing in order of id would put it.
    EXPECT_EQ(names(list.state()), QStringList({"D", "A", "B", "C"}));

    kb::UpdateKnowledgeBaseResponse updated;
    updated.set_success(true);
    *updated.mutable_knowledge_base() = info("kb-2", "B2");
    agent.admin.updateKnowledgeBase.pushSuccess(updated);
    *updated.mutable_knowledge_base() = info("kb-9", "elsewhere");
    agent.admin.updateKnowledgeBase.pushSuccess(updated);
    kb::UpdateKnowledgeBaseRequest update;
    update.set_knowledge_base_id("kb-2");
    waitForTask(list.updateKnowledgeBase(update));
    // The agent accepts this update as well, but kb-9 is not in the held list, so there is no
    // entry to replace.
    update.set_knowledge_base_id("kb-9");
    waitForTask(list.updateKnowledgeBase(update));
    EXPECT_EQ(names(list.state()), QStringList({"D", "A", "B2", "C"})) << "an unlisted one is not added";

    kb::DeleteKnowledgeBaseResponse deleted;
    deleted.set_success(true);
    agent.admin.deleteKnowledgeBase.pushSuccess(deleted);
    waitForTask(list.deleteKnowledgeBase("kb-1"));
    EXPECT_EQ(names(list.state()), QStringList({"D", "B2", "C"}));
    // The only listing request is the first load; the four changes since then were applied to the
    // held list.
    EXPECT_EQ(agent.admin.listKnowledgeBases.requests().size(), 1u);
}

TEST_F(KnowledgeBaseListTest, ARefusedCallReachesTheCallerAndLeavesTheListAlone)
{
    auto& list = loaded(listing({{"kb-1", "A"}, {"kb-2", "B"}}));
    // A copy, not a reference: it must keep the state from before the calls for the comparison at
    // the end.
    const KnowledgeBaseListState before = list.state();

    // A refusal without a knowledge base must not list an empty one.
    agent.admin.createKnowledgeBase.pushSuccess(refused<kb::CreateKnowledgeBaseResponse>());
    EXPECT_ANY_THROW(waitForTask(list.createKnowledgeBase({})));
    // A refused delete keeps the entry: the node agent still has it.
    agent.admin.deleteKnowledgeBase.pushSuccess(refused<kb::DeleteKnowledgeBaseResponse>());
    EXPECT_ANY_THROW(waitForTask(list.deleteKnowledgeBase("kb-1")));
    // This one fails as a call, with a gRPC status and no reply; the two before it were answered
    // with a refusal.
    agent.admin.updateKnowledgeBase.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw"));
    kb::UpdateKnowledgeBaseRequest update;
    update.set_knowledge_base_id("kb-1");
    EXPECT_ANY_THROW(waitForTask(list.updateKnowledgeBase(update)));

    // Compares the whole state, so a switch to loading or error would fail here even with the same
    // entries.
    EXPECT_EQ(list.state(), before);
}

TEST_F(KnowledgeBaseListTest, WithoutAHeldListAChangeIsSentButNotPatchedIn)
{
    // The first load fails, which leaves the holder in the error state with no list to patch.
    agent.admin.listKnowledgeBases.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw"));
    auto& list = container.read(knowledgeBaseListProvider);
    ASSERT_TRUE(pumpUntil([&] { return list.state().hasError(); }));

    kb::CreateKnowledgeBaseResponse created;
    created.set_success(true);
    *created.mutable_knowledge_base() = info("kb-4", "D");
    agent.admin.createKnowledgeBase.pushSuccess(created);
    // The caller still gets its record, because the agent did create the base.
    EXPECT_EQ(waitForTask(list.createKnowledgeBase({})).name, "D");
    EXPECT_TRUE(list.state().hasError());
    // A list of only the new base would look like a complete one, so the error stays until a real
    // load.
    EXPECT_FALSE(list.state().hasValue());
}

} // namespace
} // namespace tolvane
