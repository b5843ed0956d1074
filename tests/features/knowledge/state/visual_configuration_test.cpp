// The visual configuration controller over a visual service whose every answer the test gives:
// the order of load and save, refusals without a call, a refused write shown with the node
// agent's fresh configuration, and results dropped after an authority change or disposal.

#include "features/knowledge/state/knowledge_base_providers.h"

#include "core/grpc/pending_value.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tolvane {
namespace {

using test::pumpUntil;
using Answer = std::function<VisualConfigurationSnapshot()>;
using Phase = VisualConfigurationPhase;

// Steps a configuration controller through loading, saving and reloading while the test decides
// when each service call ends and how. The scripted service records a call, suspends it, and
// resumes it when answer() is given that call's index; an answer is a function, so it can return a
// snapshot or throw. Indexes follow the order in which the controller made its calls, and a call
// must have been made before it can be answered. Tests look at the state between these steps to
// see what is shown while a call is open.
VisualConfigurationSnapshot snapshot(const char* revision, bool enabled = false)
{
    return {{"kb-1", revision, enabled, std::nullopt}, {"builtin-model"}};
}

Answer returns(VisualConfigurationSnapshot value)
{
    return [value] { return value; };
}

// The exception is thrown when the resumed call runs the answer, so the controller sees it as a
// failure of that call.
Answer throws(const char* text)
{
    return [text]() -> VisualConfigurationSnapshot { throw std::runtime_error(text); };
}

// Only reading and writing the configuration are scripted; the other calls throw, so a controller
// that used one of them would show up as a failure.
class ScriptedVisualService : public VisualService {
public:
    struct Call {
        bool write = false;
        VisualConfiguration loaded;
        bool enabled = false;
        std::string modelKey;
        // Not owned: it points at the caller's scope and is kept so that tests can compare scopes
        // and see a cancellation.
        SearchRpcScope* scope = nullptr;
        // Held by shared pointer, so the slot a suspended call waits on stays where it is when the
        // vector grows and moves its entries.
        std::shared_ptr<PendingValue<Answer>> reply = std::make_shared<PendingValue<Answer>>();
    };
    // Mutable because the service's methods are const and still have to record their calls.
    mutable std::vector<Call> calls;

    // An index with no call yet throws std::out_of_range. Setting the reply resumes the waiting
    // call at once, which is why tests check the new state on the next line without pumping.
    void answer(std::size_t index, Answer answer) const { calls.at(index).reply->set(std::move(answer)); }

    QCoro::Task<VisualConfigurationSnapshot> configuration(
        VisualAuthority, SearchRpcScope& scope, std::string) const override
    {
        calls.push_back({.scope = &scope});
        // back() is this call's own entry, since nothing can run between the push and the await.
        // The answer is invoked only after the wait, by the last pair of parentheses.
        co_return (co_await PendingValue<Answer>::Awaiter(calls.back().reply))();
    }
    QCoro::Task<VisualConfigurationSnapshot> configure(VisualAuthority, SearchRpcScope& scope,
        VisualConfiguration loaded, bool enabled, std::string modelKey) const override
    {
        calls.push_back({true, std::move(loaded), enabled, std::move(modelKey), &scope});
        co_return (co_await PendingValue<Answer>::Awaiter(calls.back().reply))();
    }
    QCoro::Task<std::vector<VisualFileStatus>> files(
        VisualAuthority, SearchRpcScope&, std::string, std::vector<std::string>) const override
    {
        throw std::logic_error("not asked here");
        // Never reached, but it makes the function a coroutine, so the exception above arrives
        // through the task and not straight from the call.
        co_return {};
    }
    QCoro::Task<VisualSearchResult> search(
        VisualAuthority, SearchRpcScope&, std::vector<std::string>, std::string, VisualQuery) const override
    {
        throw std::logic_error("not asked here");
        co_return {};
    }
    QCoro::Task<QByteArray> preview(VisualAuthority, SearchRpcScope&, VisualAssetLocator) const override
    {
        throw std::logic_error("not asked here");
        co_return {};
    }
    QCoro::Task<std::vector<KnowledgeBaseCatalogEntry>> knowledgeBases(VisualAuthority, SearchRpcScope&) const override
    {
        throw std::logic_error("not asked here");
        co_return {};
    }
};

class VisualConfigurationTest : public ::testing::Test {
protected:
    VisualConfigurationController& loaded(const char* revision)
    {
        auto& controller = container.read(visualConfigurationProvider(key));
        // The read does not have to make the call by the time it returns, so the call is awaited
        // before it is answered.
        EXPECT_TRUE(pumpUntil([&] { return service.calls.size() == 1; }));
        service.answer(0, returns(snapshot(revision)));
        return controller;
    }

    const VisualAuthority authority{1, "profile", 1, "space"};
    // Built from authority, which therefore has to be declared before it.
    const VisualConfigurationKey key{"kb-1", authority};
    ScriptedVisualService service;
    // Declared last and so destroyed first, while the service the controller calls still exists.
    ProviderContainer container{{visualServiceProvider.overrideWithValue(&service),
        visualScopeProvider.overrideWith([this](Ref&) { return std::make_unique<VisualScopeNotifier>(authority); })}};
};

TEST_F(VisualConfigurationTest, SavesTheLoadedRevisionOnTheBuiltInModelOneAtATime)
{
    auto& controller = container.read(visualConfigurationProvider(key));
    EXPECT_EQ(controller.state().phase, Phase::loading);
    ASSERT_TRUE(pumpUntil([&] { return service.calls.size() == 1; }));
    // A save needs the loaded revision and model, so it is turned down here without a call.
    EXPECT_FALSE(testing::waitForTask(controller.save(true))) << "nothing loaded yet";
    EXPECT_EQ(service.calls.size(), 1u);

    service.answer(0, returns(snapshot("r1")));
    EXPECT_EQ(controller.state().phase, Phase::ready);

    // The task is kept so that the write stays open; the state turns to saving at once and goes on
    // showing the old snapshot.
    auto saving = controller.save(true);
    EXPECT_EQ(controller.state().phase, Phase::saving);
    EXPECT_EQ(controller.state().snapshot, snapshot("r1"));
    EXPECT_FALSE(testing::waitForTask(controller.save(false))) << "one save at a time";
    // The load and one write: the second save sent nothing.
    ASSERT_EQ(service.calls.size(), 2u);
    EXPECT_TRUE(service.calls[1].write);
    EXPECT_EQ(service.calls[1].loaded.revision, "r1");
    EXPECT_TRUE(service.calls[1].enabled);
    // The caller never names a model; the key comes from the list in the loaded snapshot.
    EXPECT_EQ(service.calls[1].modelKey, "builtin-model");

    service.answer(1, returns(snapshot("r2", true)));
    EXPECT_TRUE(testing::waitForTask(std::move(saving)));
    // Compares the whole state: the snapshot is the one the write returned, with no error and no
    // reloaded mark.
    EXPECT_EQ(controller.state(), (VisualConfigurationState{Phase::ready, snapshot("r2", true), nullptr, false}));
}

TEST_F(VisualConfigurationTest, ARefusedWriteShowsTheFreshConfigurationAndTheNextSaveUsesIt)
{
    auto& controller = loaded("r1");
    auto refused = controller.save(true);
    service.answer(1, throws("stale revision"));
    // Load, write, and now a read that the failed write started by itself, in a scope of its own.
    ASSERT_EQ(service.calls.size(), 3u);
    EXPECT_FALSE(service.calls[2].write);
    EXPECT_TRUE(service.calls[1].scope != service.calls[2].scope);
    service.answer(2, returns(snapshot("r7")));
    // The save still reports failure although the read after it succeeded: the user's change was
    // not stored.
    EXPECT_FALSE(testing::waitForTask(std::move(refused)));
    EXPECT_EQ(controller.state().phase, Phase::failed);
    EXPECT_TRUE(controller.state().reloaded);
    EXPECT_EQ(controller.state().snapshot, snapshot("r7"));
    EXPECT_EQ(controller.state().error ? describeError(controller.state().error) : QString(), "stale revision");

    auto again = controller.save(true);
    // A failed state that has a snapshot can be saved from, and the write carries r7, not the r1
    // that was refused.
    EXPECT_EQ(service.calls.at(3).loaded.revision, "r7");
    service.answer(3, throws("write failed"));
    // Call 4 exists only because answering call 3 with a failure opened the next read.
    service.answer(4, throws("read failed"));
    EXPECT_FALSE(testing::waitForTask(std::move(again)));
    EXPECT_EQ(controller.state().phase, Phase::failed);
    EXPECT_FALSE(controller.state().snapshot);
    EXPECT_FALSE(controller.state().reloaded);
    // With both calls failed, the write's error is kept and the read's is not shown.
    EXPECT_EQ(describeError(controller.state().error), "write failed");
    EXPECT_FALSE(testing::waitForTask(controller.save(true))) << "only a reload leaves this state";
    // One load and two pairs of write and read make five; the last save added none.
    EXPECT_EQ(service.calls.size(), 5u);
}

TEST_F(VisualConfigurationTest, ResultsAfterAnAuthorityChangeOrDisposalAreDropped)
{
    auto& controller = container.read(visualConfigurationProvider(key));
    ASSERT_TRUE(pumpUntil([&] { return service.calls.size() == 1; }));
    // The controller's key still holds the first authority, so from here on its open load belongs
    // to one that is no longer current.
    container.read(visualScopeProvider).setState(VisualAuthority{2, "other", 1, "space"});
    service.answer(0, returns(snapshot("r1")));
    // The answer arrived but was dropped, so the state has not moved on from loading.
    EXPECT_EQ(controller.state().phase, Phase::loading);
    // With the key's own authority back in place, the reload's result is accepted again.
    container.read(visualScopeProvider).setState(authority);

    controller.reload();
    service.answer(1, returns(snapshot("r1")));
    auto saving = controller.save(true);
    SearchRpcScope* writeScope = service.calls.at(2).scope;
    // Disposes the controller while its write is open, so the reference to it must not be used
    // after this line.
    container.invalidate(visualConfigurationProvider(key));
    EXPECT_TRUE(writeScope->isCancelled()) << "disposal cancels the call in flight";
    // The late success ends the waiting save with false, so its caller is not left hanging.
    service.answer(2, returns(snapshot("r2", true)));
    EXPECT_FALSE(testing::waitForTask(std::move(saving)));
}

} // namespace
} // namespace tolvane
