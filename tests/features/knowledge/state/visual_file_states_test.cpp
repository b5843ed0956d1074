// The visual file states of a list against the fake node agent: the key's rule, the batches of
// 1000 ids, pending for a file left out and disabled while the index is off, the 5 s poll in fake
// time, the stop when the authority moves, nothing asked without one, and a new reading after a
// saved configuration.

#include "tests/features/knowledge/knowledge_agent.h"

#include "features/knowledge/data/visual/grpc_visual_service.h"
#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/state/provider_container.h"

#include "fake_clock/fake_clock.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::pumpUntil;
using testing::waitForTask;

// Wires a real provider container and gRPC visual service to a fake agent, then watches the
// notifier that holds one list's readings. The tests queue replies on the agent first, then read
// the provider for a key, which sets the first reading going, and pump events until the state
// settles. They check both sides: the phases the notifier reports and the requests the agent
// recorded. Timers run on the fake clock, so a poll comes due when a test advances it, while
// replies still need the event loop to be pumped.
const VisualAuthority kAuthority{3, "profile", 7, "space"};

// Has to pass the service's own conversion, which refuses an empty key, an empty model revision, a
// zero dimension or a digest that is not 32 bytes long. Damage to a field here would turn the
// readings below into errors.
kb::VisualSpaceIdentity identity()
{
    kb::VisualSpaceIdentity id;
    id.set_key("clip");
    id.set_model_id("m");
    id.set_model_revision("r");
    id.set_assets_sha256(std::string(32, 'a'));
    id.set_image_preprocessing_revision("i");
    id.set_image_preprocessing_sha256(std::string(32, 'b'));
    id.set_text_preprocessing_revision("t");
    id.set_text_preprocessing_sha256(std::string(32, 'c'));
    id.set_dimension(512);
    id.set_normalization(kb::VISUAL_NORMALIZATION_L2);
    id.set_metric(kb::VISUAL_METRIC_COSINE);
    return id;
}

// The built-in identity is sent in both cases because a reply without it is refused. An enabled
// configuration also needs its own identity, while a disabled one may leave it out.
kb::VisualConfigurationResponse configuration(bool enabled, const char* revision = "r1")
{
    kb::VisualConfigurationResponse reply;
    reply.set_success(true);
    auto* config = reply.mutable_configuration();
    config->set_knowledge_base_id("kb-1");
    if (enabled) {
        config->set_enabled(true);
        config->set_revision(revision);
        *config->mutable_identity() = identity();
    }
    *reply.mutable_builtin_identity() = identity();
    return reply;
}

// Gives each listed file two assets, so a status taken from a reply (2) can be told from one made
// up for a file the reply left out (0).
kb::ListVisualFileStatesResponse states(std::initializer_list<std::pair<const char*, kb::VisualFileState>> files)
{
    kb::ListVisualFileStatesResponse reply;
    reply.set_success(true);
    for (const auto& [id, state] : files) {
        auto* file = reply.add_files();
        file->set_file_record_id(id);
        file->set_state(state);
        file->set_asset_count(2);
    }
    return reply;
}

// Zero padding to four digits makes text order equal number order, which matters because the key
// sorts its ids. Unpadded, f-1000 would sort right after f-100 and land in the first batch;
// padded, it follows f-0999.
QStringList manyIds(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids.append(QStringLiteral("f-%1").arg(i, 4, 10, QLatin1Char('0')));
    return ids;
}

class VisualFileStatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both steps come before a test reads a list: the calls go out over this channel, and a
        // notifier without an authority ends in an error and asks nothing.
        channels.channel = agent.channel();
        container.read(visualScopeProvider).setState(kAuthority);
    }

    // The key is built with kAuthority even after a test has moved the current scope, so it stands
    // for the old authority there. Equal ids lead to the same holder, and calling this again after
    // an invalidation reaches whichever holder is current.
    VisualFileStatesNotifier& statesOf(const QStringList& ids)
    {
        return container.read(visualFileStatesProvider(VisualFilesKey(kAuthority, QStringLiteral("kb-1"), ids)));
    }
    // Stays true during a poll, because the last reading is kept meanwhile. It can therefore await
    // a first reading, while later ones have to be awaited by their content.
    bool settled(const VisualFileStatesNotifier& states) const { return !states.state().isLoading(); }

    // Member order matters: the clock is in place before anything that may start a timer, and the
    // container, declared last, is destroyed first, while the service its override points to still
    // exists.
    ScopedFakeClock clock;
    test::KnowledgeAgent agent;
    test::SwappableChannel channels;
    GrpcVisualService visual{channels};
    ProviderContainer container{{visualServiceProvider.overrideWithValue(&visual)}};
};

TEST(VisualFilesKeyRule, KeepsIdsSortedWithoutRepeatsSoEqualSetsShareOneKey)
{
    const VisualFilesKey a(kAuthority, QStringLiteral("kb-1"), {"f-2", "f-1", "f-2"});
    const VisualFilesKey b(kAuthority, QStringLiteral("kb-1"), {"f-1", "f-2"});
    EXPECT_EQ(a.fileRecordIds(), QStringList({"f-1", "f-2"}));
    EXPECT_EQ(a, b);
    // Neither key sorts before the other, so the order agrees with equality and a sorted container
    // would find one entry for both.
    EXPECT_FALSE(a < b || b < a);
    // Same knowledge base and files, but another space: the authority is part of the key, so
    // readings are not shared across spaces.
    VisualAuthority otherSpace = kAuthority;
    otherSpace.spaceId = "other";
    EXPECT_FALSE(a == VisualFilesKey(otherSpace, QStringLiteral("kb-1"), {"f-1", "f-2"}));
}

TEST_F(VisualFileStatesTest, ReadsInBatchesOf1000AndReadsLeftOutFilesAsPending)
{
    agent.visual.getConfiguration.pushSuccess(configuration(true));
    // Replies are handed out in call order, so this one answers the first batch and the next one
    // the second. Each names a single file of its own batch.
    agent.visual.listFileStates.pushSuccess(states({{"f-0000", kb::VISUAL_FILE_STATE_READY}}));
    agent.visual.listFileStates.pushSuccess(states({{"f-1000", kb::VISUAL_FILE_STATE_FAILED}}));

    // 1001 is the smallest count that needs a second batch: f-0000 to f-0999 go first, and f-1000
    // goes alone.
    auto& files = statesOf(manyIds(1001));
    ASSERT_TRUE(pumpUntil([&] { return settled(files); }));
    const auto requests = agent.visual.listFileStates.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].file_record_ids_size(), 1000);
    EXPECT_EQ(requests[1].file_record_ids_size(), 1);
    EXPECT_EQ(requests[1].file_record_ids(0), "f-1000");
    EXPECT_EQ(requests[1].scope().space_id(), "space");

    const VisualFilesSnapshot& snapshot = files.state().value();
    // f-0500 was asked for in the first batch but is in neither reply, so it reads as pending with
    // no assets instead of failing the list.
    const std::tuple<const char*, VisualFilePhase, int> rows[] = {
        {"f-0000", VisualFilePhase::ready, 2},
        {"f-1000", VisualFilePhase::failed, 2},
        {"f-0500", VisualFilePhase::pending, 0},
    };
    for (const auto& [id, phase, assets] : rows) {
        EXPECT_EQ(snapshot.status(QString::fromLatin1(id)).phase, phase) << id;
        EXPECT_EQ(snapshot.status(QString::fromLatin1(id)).assetCount, assets) << id;
    }
}

TEST_F(VisualFileStatesTest, ManyFilesAreAskedForInFullBatchesAndTheRest)
{
    agent.visual.getConfiguration.pushSuccess(configuration(true));
    for (int i = 0; i < 3; ++i) {
        // An empty list is still a successful answer, so the batches go on. 2500 ids make 1000,
        // 1000 and 500, and the last batch starts at index 2000.
        agent.visual.listFileStates.pushSuccess(states({}));
    }
    auto& files = statesOf(manyIds(2500));
    ASSERT_TRUE(pumpUntil([&] { return settled(files); }));
    const auto requests = agent.visual.listFileStates.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].file_record_ids_size(), 1000);
    EXPECT_EQ(requests[1].file_record_ids_size(), 1000);
    EXPECT_EQ(requests[2].file_record_ids_size(), 500);
    EXPECT_EQ(requests[2].file_record_ids(0), "f-2000");
}

TEST_F(VisualFileStatesTest, AnIndexSwitchedOffReadsEveryFileAsDisabled)
{
    agent.visual.getConfiguration.pushSuccess(configuration(false));
    // A reply that should stay unused. If the notifier asked for file states anyway, f-1 would
    // come back ready with two assets and the checks below would fail.
    agent.visual.listFileStates.pushSuccess(states({{"f-1", kb::VISUAL_FILE_STATE_READY}}));

    auto& files = statesOf({"f-1", "f-2"});
    ASSERT_TRUE(pumpUntil([&] { return settled(files); }));
    EXPECT_EQ(files.state().value().status(QStringLiteral("f-1")), (VisualFileStatus{"f-1", VisualFilePhase::disabled, 0}));
    EXPECT_EQ(files.state().value().status(QStringLiteral("f-2")).phase, VisualFilePhase::disabled);
    EXPECT_TRUE(agent.visual.listFileStates.requests().empty()) << "no file states for a switched-off index";
}

TEST_F(VisualFileStatesTest, PollsEvery5SecondsKeepingTheLastReadingMeanwhile)
{
    // A fallback instead of one queued reply, because a poll reads the configuration again along
    // with the file states.
    agent.visual.getConfiguration.setFallback(test::UnaryReply<kb::VisualConfigurationResponse>::success(configuration(true)));
    agent.visual.listFileStates.pushSuccess(states({{"f-1", kb::VISUAL_FILE_STATE_PROCESSING}}));
    agent.visual.listFileStates.pushSuccess(states({{"f-1", kb::VISUAL_FILE_STATE_READY}}));

    auto& files = statesOf({"f-1"});
    ASSERT_TRUE(pumpUntil([&] { return settled(files); }));
    EXPECT_EQ(files.state().value().status(QStringLiteral("f-1")).phase, VisualFilePhase::processing);

    // One millisecond short of the interval. Events are processed so that a timer firing too early
    // would show up as a second request.
    clock.advance(4'999);
    QCoreApplication::processEvents();
    EXPECT_EQ(agent.visual.listFileStates.requests().size(), 1u);
    clock.advance(1);
    EXPECT_FALSE(files.state().isLoading()) << "the last reading stays until the poll's answer";
    // Waits for the phase, since the state is already settled and waiting for that would return
    // before the poll's answer.
    ASSERT_TRUE(pumpUntil(
        [&] { return files.state().value().status(QStringLiteral("f-1")).phase == VisualFilePhase::ready; }));
    EXPECT_EQ(agent.visual.getConfiguration.requests().size(), 2u);
}

TEST_F(VisualFileStatesTest, LettingGoOfTheKeyStopsThePollAtOnce)
{
    agent.visual.getConfiguration.setFallback(test::UnaryReply<kb::VisualConfigurationResponse>::success(configuration(true)));
    agent.visual.listFileStates.setFallback(
        test::UnaryReply<kb::ListVisualFileStatesResponse>::success(states({{"f-1", kb::VISUAL_FILE_STATE_READY}})));
    // The holder is looked up inside the condition, so no reference to it outlives the
    // invalidation below.
    ASSERT_TRUE(pumpUntil([&] { return settled(statesOf({"f-1"})); }));

    container.invalidate(visualFileStatesProvider(VisualFilesKey(kAuthority, QStringLiteral("kb-1"), {"f-1"})));
    clock.advance(5'000);   // before the released holder is deleted on the next turn
    QCoreApplication::processEvents();
    EXPECT_EQ(agent.visual.getConfiguration.requests().size(), 1u);
    // No timer is left, so the poll itself was cancelled and not merely its result ignored.
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(VisualFileStatesTest, AListWithoutFilesReadsOnceAndDoesNotPoll)
{
    // The index is switched on here, so the missing file request comes from the empty list and not
    // from a disabled configuration.
    agent.visual.getConfiguration.setFallback(test::UnaryReply<kb::VisualConfigurationResponse>::success(configuration(true)));
    auto& files = statesOf({});
    ASSERT_TRUE(pumpUntil([&] { return settled(files); }));
    EXPECT_TRUE(files.state().hasValue());
    EXPECT_EQ(clock.pendingTimerCount(), 0);
    EXPECT_TRUE(agent.visual.listFileStates.requests().empty());
}

TEST_F(VisualFileStatesTest, AMovedAuthorityFailsTheHolderAndStopsThePoll)
{
    agent.visual.getConfiguration.setFallback(test::UnaryReply<kb::VisualConfigurationResponse>::success(configuration(true)));
    agent.visual.listFileStates.setFallback(
        test::UnaryReply<kb::ListVisualFileStatesResponse>::success(states({{"f-1", kb::VISUAL_FILE_STATE_READY}})));
    auto& files = statesOf({"f-1"});
    ASSERT_TRUE(pumpUntil([&] { return settled(files); }));

    VisualAuthority nextProfile = kAuthority;
    // Only the generation moves, from 3 to 4; profile and space stay the same, and that alone
    // makes the old holder invalid.
    nextProfile.generation = 4;
    container.read(visualScopeProvider).setState(nextProfile);
    clock.advance(5'000);
    QCoreApplication::processEvents();
    ASSERT_TRUE(files.state().hasError());
    // The state carries an exception pointer, so it has to be thrown again to read its text.
    try {
        std::rethrow_exception(files.state().error());
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Visual authority changed");
    }
    EXPECT_EQ(agent.visual.getConfiguration.requests().size(), 1u) << "nothing is asked under the old authority";
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(VisualFileStatesTest, WithoutAnAuthorityNothingIsAsked)
{
    EXPECT_FALSE(ProviderContainer().read(visualScopeProvider).state()) << "none until a search authority exists";
    // Undoes what SetUp stored, before the holder is first read.
    container.read(visualScopeProvider).setState(std::nullopt);
    auto& files = statesOf({"f-1"});
    ASSERT_TRUE(pumpUntil([&] { return files.state().hasError(); }));
    EXPECT_TRUE(agent.visual.getConfiguration.requests().empty());
    EXPECT_TRUE(agent.visual.listFileStates.requests().empty());
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST_F(VisualFileStatesTest, ASavedConfigurationHasTheListsReadAgain)
{
    agent.visual.getConfiguration.pushSuccess(configuration(false));   // the list
    agent.visual.getConfiguration.pushSuccess(configuration(false));   // the card
    agent.visual.getConfiguration.pushSuccess(configuration(true));    // the list, after the save
    agent.visual.setConfiguration.pushSuccess(configuration(true));
    agent.visual.listFileStates.setFallback(
        test::UnaryReply<kb::ListVisualFileStatesResponse>::success(states({{"f-1", kb::VISUAL_FILE_STATE_PENDING}})));
    const QStringList ids{"f-1"};
    // The list has to finish before the card is read, because both take from the same queue of
    // configurations and the replies are matched by call order alone.
    ASSERT_TRUE(pumpUntil([&] { return settled(statesOf(ids)); }));
    EXPECT_EQ(statesOf(ids).state().value().status(QStringLiteral("f-1")).phase, VisualFilePhase::disabled);

    auto& card = container.read(visualConfigurationProvider({QStringLiteral("kb-1"), kAuthority}));
    ASSERT_TRUE(pumpUntil([&] { return card.state().phase == VisualConfigurationPhase::ready; }));
    ASSERT_TRUE(waitForTask(card.save(true)));
    // Looks the holder up on each pass and accepts that it may have no value yet while it reads
    // again. The clock is not advanced, so the change from disabled to pending comes from the save
    // and not from a poll.
    ASSERT_TRUE(pumpUntil([&] {
        const auto* snapshot = statesOf(ids).state().valueOrNull();
        return snapshot && snapshot->status(QStringLiteral("f-1")).phase == VisualFilePhase::pending;
    }));
}

} // namespace
} // namespace tolvane
