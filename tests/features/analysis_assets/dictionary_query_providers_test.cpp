// The dictionary lists and the operation state inside a provider container: the space the
// requests carry, a list reloading after an import into it, and a missing channel.

#include "features/analysis_assets/state/dictionary_query_providers.h"

#include "features/analysis_assets/state/supported_languages_providers.h"

#include "core/state/provider_container.h"
#include "core/workspace/active_space_providers.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_analysis/fake_analysis_worker.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace fa = brivanta::facade::analysis;
using tolvane::testing::waitForTask;
using test::pumpUntil;

// Runs the real providers and notifier in a container, against the fake facade. A test builds the
// container itself, with a working client or a null one, after queuing the replies it needs. Reads
// and reloads finish on the event loop, so results are awaited with pumpUntil or waitForTask.
class DictionaryQueryProvidersTest : public ::testing::Test {
protected:
    DictionaryQueryProvidersTest()
    {
        server.addService(&facade);
        server.start();
        channels.channel = test::channelTo(server);
    }
    ~DictionaryQueryProvidersTest() override
    {
        // Reset by hand because members are only destroyed after this body: the providers must be
        // gone before the calls are drained, so that none of them can start another.
        container.reset();
        test::drainCalls(server, channels.channel);
    }

    using Client = std::shared_ptr<const AnalysisDictionaryFacadeServiceClient>;

    // The active space is given with blanks around it on purpose. Requests and list keys must use
    // the trimmed team-1, which the tests check.
    std::unique_ptr<ProviderContainer> containerWith(Client client)
    {
        return std::make_unique<ProviderContainer>(std::vector<Override>{
            analysisDictionaryClientProvider.overrideWithValue(std::move(client)),
            activeSpaceIdProvider.overrideWithValue(QStringLiteral("  team-1 "))});
    }

    test::FakeAnalysisDictionaryFacadeService facade;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(DictionaryQueryProvidersTest, AStopwordImportReloadsTheListOfItsSpace)
{
    // Replies are used in the order queued: the first read gets one word, the reload after the
    // import gets two. The differing sizes tell the two reads apart.
    fa::GetStopwordsResponse first, second;
    first.add_words("的");
    second.add_words("的");
    second.add_words("了");
    facade.GetStopwordsReplies.push(test::UnaryReply<fa::GetStopwordsResponse>::success(first));
    facade.GetStopwordsReplies.push(test::UnaryReply<fa::GetStopwordsResponse>::success(second));
    facade.AddStopwordsReplies.push(test::UnaryReply<fa::AddStopwordsResponse>::success({}));
    container = containerWith(std::make_shared<const AnalysisDictionaryFacadeServiceClient>(channels));

    // The key holds the trimmed space. The import has to arrive at this same key from the
    // untrimmed active space, or it would reload another list and this one would keep its single
    // word.
    auto& words = container->read(stopwordsBySpaceProvider({QStringLiteral("zh"), QStringLiteral("team-1")}));
    ASSERT_TRUE(pumpUntil([&words] { return words.state().hasValue(); }));
    EXPECT_EQ(words.state().value(), QStringList{QStringLiteral("的")});

    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("stop.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("了\n");
    // Closing writes the buffered bytes out, so the import doesn't find an empty file.
    file.close();
    auto& operation = container->read(dictionaryOperationProvider);
    waitForTask(operation.importDictionary(file.fileName(), QStringLiteral("zh"), DictionaryType::stopword));

    EXPECT_EQ(facade.AddStopwordsRequests.last()->space_id(), "team-1");
    // Having a value is not enough here, as the old list may still be shown. Two words can only
    // come from the second reply.
    ASSERT_TRUE(pumpUntil([&words] { return words.state().hasValue() && words.state().value().size() == 2; }));
    EXPECT_EQ(facade.GetStopwordsRequests.last()->space_id(), "team-1");

    operation.clearMessage();
    EXPECT_EQ(operation.state(), DictionaryOperationState{});
    // Both providers must give the same object, so that a message set or cleared through one is
    // seen through the other.
    EXPECT_EQ(&container->read(analysisOperationProvider), &operation);
}

TEST_F(DictionaryQueryProvidersTest, WithoutAChannelListsAndOperationsFailWithTheChannelText)
{
    // The server and its channel are up in this test too. The null client alone makes the list and
    // the operation fail, and no request arrives.
    container = containerWith(nullptr);
    auto& lists = container->read(dictionariesBySpaceProvider({QStringLiteral("zh"), QStringLiteral("public")}));
    ASSERT_TRUE(pumpUntil([&lists] { return lists.state().hasError(); }));

    auto& operation = container->read(dictionaryOperationProvider);
    waitForTask(operation.createDictionary(QStringLiteral("新词典"), QStringLiteral("zh"), std::nullopt));
    // The screen names the missing service in the tables' words, never the log's fixed English.
    EXPECT_EQ(operation.state().error, QStringLiteral("创建失败: 分析词典服务不可用，请确认分析插件已运行并已连接。"));
    EXPECT_EQ(facade.UpsertDictionaryRequests.size(), 0u);
}

} // namespace
} // namespace tolvane
