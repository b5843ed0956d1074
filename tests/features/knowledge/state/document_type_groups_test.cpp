// The document type catalogue against the fake node agent: read once and kept, a failure kept as
// the error until the holder is invalidated.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/provider_container.h"

#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;

// Reads the document type catalogue through its provider, with a failure queued first and a
// catalogue second, so the state that is seen tells which reply was used. The recorded requests
// show when the agent was really asked.
class DocumentTypeGroupsTest : public ::testing::Test {
protected:
    void SetUp() override { channels.channel = agent.channel(); }

    // Reading the provider starts the load, and events are pumped until it is over, whether with a
    // value or an error. The result refers to the holder's own state, so it is fetched again after
    // an invalidation.
    const AsyncValue<std::vector<DocumentDomainGroup>>& settled()
    {
        auto& groups = container.read(documentTypeGroupsProvider);
        EXPECT_TRUE(pumpUntil([&] { return !groups.state().isLoading(); }));
        return groups.state();
    }

    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    KBConstantsGrpcService constants{channels};
    ProviderContainer container{{kbConstantsServiceProvider.overrideWithValue(&constants)}};
};

TEST_F(DocumentTypeGroupsTest, ReadOnceAndKeptAndAFailureStaysUntilInvalidated)
{
    agent.constants.listDocumentTypes.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    kb::ListDocumentTypesResponse catalogue;
    auto* group = catalogue.add_groups();
    group->set_domain("legal");
    group->add_types()->set_value("contract");
    agent.constants.listDocumentTypes.pushSuccess(catalogue);

    EXPECT_TRUE(settled().hasError());
    EXPECT_TRUE(settled().hasError());
    EXPECT_EQ(agent.constants.listDocumentTypes.requests().size(), 1u) << "a second reader does not ask again";

    // Drops the kept error, so the next read asks again and takes the second queued reply, which
    // makes two requests in all.
    container.invalidate(documentTypeGroupsProvider);
    const auto& loaded = settled();
    ASSERT_TRUE(loaded.hasValue());
    ASSERT_EQ(loaded.value().size(), 1u);
    EXPECT_EQ(loaded.value()[0].types.at(0).value, "contract");
    EXPECT_EQ(agent.constants.listDocumentTypes.requests().size(), 2u);
}

} // namespace
} // namespace tolvane
