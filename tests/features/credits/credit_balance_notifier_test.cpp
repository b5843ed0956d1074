/*
 * Checks how the credit balance moves between loading, value and error, first on a notifier alone
 * and then through its provider. The notifier gets a gate, which decides whether it fetches at
 * once, and a fetch function, which the tests script or hold back. The provider tests derive the
 * gate from storage and sign-in state and count the calls that reach a fake license service. The
 * top bar's value is derived from the same state, so both are compared along the way.
 */
#include "features/credits/data/credit_balance_notifier.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "features/shell/state/top_bar_credit_balance.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/fake_identity_agent.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>
#include <stdexcept>
#include <variant>

namespace tolvane {
namespace {

using Gate = CreditBalanceGate;

CreditBalanceView view(qint64 balance)
{
    CreditBalanceView result;
    result.set_balance(balance);
    return result;
}

// Fetches that answer from a queue: a view, none, or a failure.
struct ScriptedFetch {
    using Answer = std::variant<std::optional<CreditBalanceView>, std::exception_ptr>;
    // Queue and counter are shared with the fetch function, so a test can push answers and read
    // the count after the notifier has taken it.
    std::shared_ptr<std::deque<Answer>> answers = std::make_shared<std::deque<Answer>>();
    std::shared_ptr<int> calls = std::make_shared<int>(0);

    void push(Answer answer) { answers->push_back(std::move(answer)); }
    CreditBalanceFetch fetch() const
    {
        // The lambda is no coroutine itself: it hands its captures to one as parameters. The
        // coroutine frame then owns its copies and does not depend on the closure staying alive.
        return [answers = answers, calls = calls]() { return next(answers, calls); };
    }
    static QCoro::Task<std::optional<CreditBalanceView>> next(std::shared_ptr<std::deque<Answer>> answers,
        std::shared_ptr<int> calls)
    {
        ++*calls;
        // Each fetch needs an answer pushed beforehand, as front() on an empty deque is undefined.
        Answer answer = answers->front();
        answers->pop_front();
        if (auto* error = std::get_if<std::exception_ptr>(&answer)) {
            // Thrown inside a coroutine, the exception is stored in the task and reaches whoever
            // awaits it, not the caller of the fetch function.
            std::rethrow_exception(*error);
        }
        co_return std::get<std::optional<CreditBalanceView>>(answer);
    }
};

const auto kFailure = std::make_exception_ptr(std::runtime_error("unreachable"));

TEST(CreditBalanceNotifier, RefreshKeepsAShownBalanceWhenNothingOrAFailureComesBack)
{
    ScriptedFetch script;
    script.push(view(100));
    // An open gate fetches on construction. The scripted answer never suspends, so the value is in
    // place by the next line.
    CreditBalanceNotifier notifier(Gate{Gate::Kind::open, nullptr}, script.fetch());
    EXPECT_EQ(notifier.state(), CreditBalanceState::data(view(100)));

    script.push(std::nullopt);
    testing::waitForTask(notifier.refresh());
    EXPECT_EQ(notifier.state(), CreditBalanceState::data(view(100)));

    script.push(kFailure);
    // The failure reaches the caller of refresh(), while the state goes on showing the last good
    // balance.
    EXPECT_THROW(testing::waitForTask(notifier.refresh()), std::runtime_error);
    EXPECT_EQ(notifier.state(), CreditBalanceState::data(view(100)));

    script.push(view(90));
    testing::waitForTask(notifier.refresh());
    EXPECT_EQ(notifier.state(), CreditBalanceState::data(view(90)));
}

TEST(CreditBalanceNotifier, ARefreshFailureWithoutAValueBecomesTheState)
{
    ScriptedFetch script;
    // A waiting gate leaves the state loading and makes no fetch of its own, so the only answer
    // needed is the one for refresh().
    CreditBalanceNotifier notifier(Gate{Gate::Kind::waiting, nullptr}, script.fetch());
    EXPECT_EQ(*script.calls, 0);
    EXPECT_TRUE(notifier.state().isLoading());
    script.push(kFailure);
    EXPECT_THROW(testing::waitForTask(notifier.refresh()), std::runtime_error);
    EXPECT_TRUE(notifier.state().hasError());
    // Equal exception pointers refer to the same exception object, so the state has to hold the
    // one that was thrown, not another with the same text.
    EXPECT_EQ(notifier.state().error(), kFailure);
}

TEST(CreditBalanceNotifier, ApplyBalanceStoresItsOwnCopy)
{
    ScriptedFetch script;
    CreditBalanceNotifier notifier(Gate{Gate::Kind::closed, nullptr}, script.fetch());
    // A closed gate is settled at once: the state is a value, namely no balance, and not a loading
    // that would never end.
    EXPECT_EQ(notifier.state(), CreditBalanceState::data(std::nullopt));
    CreditBalanceView fresh = view(70);
    notifier.applyBalance(fresh);
    // Changing the caller's object afterwards must not show through in the state.
    fresh.set_balance(1);
    EXPECT_EQ(notifier.state(), CreditBalanceState::data(view(70)));
    EXPECT_EQ(*script.calls, 0);
}

// A fetch that answers only when the test says so.
struct DeferredFetch {
    struct State {
        std::coroutine_handle<> waiting;
        std::optional<CreditBalanceView> answer;
    };
    // Awaiting this always suspends and leaves the handle in the shared state, where answer()
    // finds it. The raw pointer stays valid because the coroutine's own parameter keeps that state
    // alive.
    struct Wait {
        State* state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const { state->waiting = handle; }
        void await_resume() const noexcept {}
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    CreditBalanceFetch fetch() const
    {
        return [state = state]() { return run(state); };
    }
    static QCoro::Task<std::optional<CreditBalanceView>> run(std::shared_ptr<State> state)
    {
        Wait wait{state.get()};
        co_await wait;
        co_return state->answer;
    }
    // Needs a fetch that is already suspended, since resuming an empty handle is undefined. There
    // is room for one waiting fetch at a time.
    void answer(CreditBalanceView view)
    {
        // The answer must be stored before the resume, because the coroutine reads it as soon as
        // it goes on. The handle is cleared first, so it cannot be resumed twice.
        state->answer = std::move(view);
        std::exchange(state->waiting, {}).resume();
    }
};

TEST(CreditBalanceNotifier, AFirstFetchAnsweredAfterAHandedOverBalanceDoesNotReplaceIt)
{
    DeferredFetch deferred;
    CreditBalanceNotifier notifier(Gate{Gate::Kind::open, nullptr}, deferred.fetch());
    EXPECT_TRUE(notifier.state().isLoading());
    // The balance of 70 arrives while the first fetch is still suspended. The 40 that comes later
    // is the older knowledge and is dropped.
    notifier.applyBalance(view(70));
    deferred.answer(view(40));
    EXPECT_EQ(notifier.state(), CreditBalanceState::data(view(70)));
}

TEST(CreditBalanceNotifier, RefreshCreditBalanceNeverFails)
{
    ScriptedFetch script;
    script.push(kFailure);
    // The override refers to the script by reference, which holds because the script is declared
    // first and so outlives the container.
    ProviderContainer container{{creditBalanceProvider.overrideWith(
        [&script](Ref&) { return std::make_unique<CreditBalanceNotifier>(Gate{Gate::Kind::waiting, nullptr}, script.fetch()); })}};
    QObject view;
    container.attachTo(&view);
    EXPECT_NO_THROW(testing::waitForTask(refreshCreditBalance(&view)));
    EXPECT_EQ(*script.calls, 1);
    // The failure is kept from the caller but not lost: with no earlier value it becomes the
    // state.
    EXPECT_TRUE(container.read(creditBalanceProvider).state().hasError());
}

// The provider's gates against the license service of a fake node agent.
class CreditBalanceProvider : public ::testing::Test {
protected:
    CreditBalanceProvider()
    {
        brivanta::facade::license::GetCreditBalanceResponse reply;
        reply.set_success(true);
        *reply.mutable_balance() = view(1200);
        // As the fallback, this reply serves any number of calls, so the tests below can count
        // them without queueing answers.
        agent.license.GetCreditBalanceReplies.setFallback(
            test::UnaryReply<brivanta::facade::license::GetCreditBalanceResponse>::success(reply));
    }
    void setGates(bool storage, bool signedIn)
    {
        container.read(storageSetupReadyProvider).set(storage);
        container.read(authStatusProvider).set(AuthStatus{.isLoggedIn = signedIn});
    }
    std::size_t balanceCalls() const
    {
        return agent.server.callsTo("/brivanta.facade.license.LicenseFacadeService/GetCreditBalance").size();
    }

    // Declared before the container, whose license service is built on the agent's channels.
    // Members are destroyed in reverse order, so the agent also outlives that service.
    test::FakeIdentityAgent agent;
    ProviderContainer container{{licenseServiceProvider.overrideWithValue(
        std::make_shared<const LicenseGrpcService>(agent.channels))}};
};

TEST_F(CreditBalanceProvider, WithoutStorageOrSignInThereIsNoBalanceAndNoCall)
{
    const struct {
        bool storage;
        bool signedIn;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        setGates(c.storage, c.signedIn);
        EXPECT_EQ(container.read(creditBalanceProvider).state(), CreditBalanceState::data(std::nullopt));
        EXPECT_EQ(container.read(topBarCreditBalanceProvider).state(), CreditBalanceValue::data(std::nullopt));
    }
    // Between the first two cases storage becomes ready while the sign-in still stands, so both
    // conditions hold for a moment. The count shows that no fetch came of it.
    EXPECT_EQ(balanceCalls(), 0u);
}

TEST_F(CreditBalanceProvider, SigningInFetchesTheBalanceForTheTopBar)
{
    setGates(true, false);
    EXPECT_EQ(container.read(creditBalanceProvider).state(), CreditBalanceState::data(std::nullopt));
    container.read(authStatusProvider).set(AuthStatus{.isLoggedIn = true});
    // Reading the top bar's value is enough to start the balance fetch it depends on.
    EXPECT_TRUE(container.read(topBarCreditBalanceProvider).state().isLoading());
    ASSERT_TRUE(test::pumpUntil([&] { return container.read(creditBalanceProvider).state().hasValue(); }));
    EXPECT_EQ(container.read(creditBalanceProvider).state(), CreditBalanceState::data(view(1200)));
    EXPECT_EQ(container.read(topBarCreditBalanceProvider).state(), CreditBalanceValue::data(1200));
    // The top bar and the balance provider share one fetch.
    EXPECT_EQ(balanceCalls(), 1u);

    container.read(creditBalanceProvider).applyBalance(view(1500));
    EXPECT_EQ(container.read(topBarCreditBalanceProvider).state(), CreditBalanceValue::data(1500));
}

TEST_F(CreditBalanceProvider, AnotherAccountSignedInFetchesItsOwnBalance)
{
    setGates(true, false);
    container.read(authStatusProvider).set(AuthStatus{.isLoggedIn = true, .activeProfileId = QStringLiteral("p-1"),
        .profileGeneration = 1});
    ASSERT_TRUE(test::pumpUntil([&] { return container.read(creditBalanceProvider).state().hasValue(); }));
    EXPECT_EQ(balanceCalls(), 1u);

    // Only the profile id differs, as the generation stays 1; that alone has to discard the old
    // balance and fetch again.
    container.read(authStatusProvider).set(AuthStatus{.isLoggedIn = true, .activeProfileId = QStringLiteral("p-2"),
        .profileGeneration = 1});
    EXPECT_FALSE(container.read(creditBalanceProvider).state().hasValue());   // not p-1's balance
    ASSERT_TRUE(test::pumpUntil([&] { return container.read(creditBalanceProvider).state().hasValue(); }));
    EXPECT_EQ(balanceCalls(), 2u);
}

TEST(TopBarCreditBalance, KeepsTheBalancePhases)
{
    const auto failure = std::make_exception_ptr(std::runtime_error("x"));
    EXPECT_EQ(topBarCreditBalanceOf(CreditBalanceState::loading()), CreditBalanceValue::loading());
    EXPECT_EQ(topBarCreditBalanceOf(CreditBalanceState::data(std::nullopt)), CreditBalanceValue::data(std::nullopt));
    // A reload keeps the value it had, so the 5 has to survive the conversion along with the
    // loading mark.
    EXPECT_EQ(topBarCreditBalanceOf(CreditBalanceState::data(view(5)).toLoading()), CreditBalanceValue::data(5).toLoading());
    EXPECT_EQ(topBarCreditBalanceOf(CreditBalanceState::error(failure, QStringLiteral("t"))),
        CreditBalanceValue::error(failure, QStringLiteral("t")));
}

} // namespace
} // namespace tolvane
