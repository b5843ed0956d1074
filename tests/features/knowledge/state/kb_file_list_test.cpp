// One knowledge base's files against the fake node agent: records with their counts, kept per
// knowledge base until invalidated, and a failed load as the error state.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

// Loads file lists through a gRPC file service that talks to a fake agent, and checks what the
// provider container keeps of them. A test queues its replies first and then reads through
// settled(), which starts the load and pumps events until it ends. Replies are taken in the order
// they were queued, so the order of the reads decides which knowledge base gets which reply.
kb::ListKnowledgeBaseFilesResponse files(std::initializer_list<const char*> ids)
{
    kb::ListKnowledgeBaseFilesResponse reply;
    reply.set_success(true);
    reply.set_total_count(static_cast<int>(ids.size()));
    for (const char* id : ids) {
        auto* file = reply.add_files();
        file->set_file_record_id(id);
        file->set_status(kb::FILE_STATUS_COMPLETED);
    }
    return reply;
}

QStringList ids(const KBFileListState& state)
{
    QStringList result;
    for (const auto& file : state.value().files)
        result.append(file.fileRecordId);
    return result;
}

class KBFileListTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    const KBFileListState& settled(const QString& knowledgeBaseId)
    {
        // The first read of an id starts its load; a later read finds the held state and the wait
        // ends at once. The check is an EXPECT because a GoogleTest ASSERT cannot be used in a
        // function that returns a value.
        auto& list = container.read(kbFileListProvider(knowledgeBaseId));
        EXPECT_TRUE(pumpUntil([&] { return !list.state().isLoading(); }));
        return list.state();
    }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KBFileGrpcService service{channels};
    // Declared last and so destroyed first: the holders in it go before the service and the agent
    // they call.
    ProviderContainer container{{kbFileServiceProvider.overrideWithValue(&service)}};
};

TEST_F(KBFileListTest, KeepsEachKnowledgeBasesFilesUntilInvalidated)
{
    agent.admin.listKnowledgeBaseFiles.pushSuccess(files({"f-1", "f-2"}));
    agent.admin.listKnowledgeBaseFiles.pushSuccess(files({"g-1"}));
    EXPECT_EQ(ids(settled("kb-1")), QStringList({"f-1", "f-2"}));
    EXPECT_EQ(ids(settled("kb-2")), QStringList({"g-1"}));
    EXPECT_EQ(settled("kb-1").value().stats.totalCount, 2);
    EXPECT_EQ(settled("kb-1").value().files.at(0).status, FileProcessingStatus::completed);
    ASSERT_EQ(agent.admin.listKnowledgeBaseFiles.requests().size(), 2u) << "a second read is served from the cache";
    EXPECT_EQ(agent.admin.listKnowledgeBaseFiles.requests().at(0).knowledge_base_id(), "kb-1");

    // Queued before the invalidation, so a reply is waiting whenever the reload starts.
    agent.admin.listKnowledgeBaseFiles.pushSuccess(files({"f-2"}));
    container.invalidate(kbFileListProvider("kb-1"));
    EXPECT_EQ(ids(settled("kb-1")), QStringList({"f-2"}));
    EXPECT_EQ(ids(settled("kb-2")), QStringList({"g-1"}));
    // Two first loads and one reload make three; reading kb-2 again after kb-1 was invalidated
    // adds none.
    EXPECT_EQ(agent.admin.listKnowledgeBaseFiles.requests().size(), 3u);
}

TEST_F(KBFileListTest, ARefusedListingIsTheErrorState)
{
    kb::ListKnowledgeBaseFilesResponse refused;
    refused.set_success(false);
    // The call itself succeeds; the refusal is only in the reply's success flag, which has to be
    // turned into an error on the way to the state.
    agent.admin.listKnowledgeBaseFiles.pushSuccess(refused);
    const KBFileListState& state = settled("kb-1");
    EXPECT_TRUE(state.hasError());
    EXPECT_FALSE(state.hasValue());
}

} // namespace
} // namespace tolvane
