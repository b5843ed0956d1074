/*
 * Checks the auth service against a fake node agent: which failures ask the user to sign in, how
 * the status is put together from two calls, what the requests contain, and how a running sign-in
 * is ended. Replies and stream scripts are queued on the agent, the service call is run with
 * waitForTask, and the recorded requests or the thrown error are then examined. The request for
 * sign-in is held statically, outside any service object, so it has to be emptied around each
 * test.
 */
#include "features/auth/data/auth_grpc_service.h"
#include "features/auth/data/login_event_reader.h"

#include "core/services/grpc_auth_required_events.h"
#include "core/utils/app_errors.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_auth/fake_auth_agent.h"
#include "testing/fake_auth/login_script.h"
#include "testing/fake_clock/fake_clock.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace pb = brivanta::facade::auth;
using test::StreamScript;
using test::UnaryReply;
using testing::waitForTask;

// One status serves all six calls of the prompt test, so a difference in the prompt can come only
// from the call that was made.
const grpc::Status unauthenticated(grpc::StatusCode::UNAUTHENTICATED, "who are you");

class AuthGrpcServiceTest : public ::testing::Test {
protected:
    // Taking the pending event also clears it. It is done before and after each test, so a
    // leftover neither reaches this test nor passes to the next.
    void SetUp() override { GrpcAuthRequiredEvents::takePendingEvent(); }
    void TearDown() override { GrpcAuthRequiredEvents::takePendingEvent(); }

    test::FakeAuthAgent agent;
    // Built from the agent's channels, so it must be declared after the agent: members are
    // initialised in order of declaration and destroyed in reverse.
    AuthGrpcService service{agent.channels};
};

// Calls legitimately made without a signed-in user never raise the sign-in prompt; the others do.
TEST_F(AuthGrpcServiceTest, OnlyAuthenticatedCallsRaiseTheSignInPrompt)
{
    agent.auth.ListProfilesReplies.setFallback(UnaryReply<pb::ListProfilesResponse>::failure(unauthenticated));
    agent.auth.RegisterReplies.setFallback(UnaryReply<pb::RegisterResponse>::failure(unauthenticated));
    agent.auth.GetAuthStatusReplies.setFallback(UnaryReply<pb::AuthStatusResponse>::failure(unauthenticated));
    agent.auth.LoginWithProgressScripts.setFallback(StreamScript<pb::LoginEvent>().end(unauthenticated));
    agent.auth.GetProfileReplies.setFallback(UnaryReply<pb::ProfileResponse>::failure(unauthenticated));
    agent.auth.SyncCertificatesReplies.setFallback(UnaryReply<pb::SyncCertificatesResponse>::failure(unauthenticated));
    // The rows hold functions, not running tasks, so each call starts inside the loop after the
    // previous row's event was taken. A coroutine lambda keeps its captures in the lambda object,
    // so the table must outlive the tasks; it does, because each is waited for within its own
    // pass.
    const struct {
        const char* name;
        std::function<QCoro::Task<void>()> call;
        bool prompts;
    } cases[] = {
        {"listProfiles", [&]() -> QCoro::Task<void> { co_await service.listProfiles(); }, false},
        {"register", [&]() -> QCoro::Task<void> {
             co_await service.registerAccount(QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("n"),
                 QStringLiteral("e@x.io"), brivanta::common::LANGUAGE_ZH_CN, QStringLiteral("d"), {});
         }, false},
        {"getAuthStatus", [&]() -> QCoro::Task<void> { co_await service.getAuthStatus(); }, false},
        {"login", [&]() -> QCoro::Task<void> {
             co_await service.login({QStringLiteral("e@x.io"), QStringLiteral("d"), {}, {}}, {});
         }, false},
        {"getProfile", [&]() -> QCoro::Task<void> { co_await service.getProfile(); }, true},
        {"syncCertificates", [&]() -> QCoro::Task<void> { co_await service.syncCertificates(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            waitForTask(c.call());
            ADD_FAILURE() << "no failure";
        } catch (const GrpcPublicFailure& failure) {
            // The error is of the same kind in all six rows, whether or not the prompt is raised.
            // The caller always learns that authentication failed.
            EXPECT_EQ(failure.kind, GrpcPublicFailureKind::authentication);
        }
        // This check also empties the event for the next row. Otherwise the prompt raised by
        // getProfile would still be pending when syncCertificates is judged.
        EXPECT_EQ(GrpcAuthRequiredEvents::takePendingEvent(), c.prompts);
    }
}

TEST_F(AuthGrpcServiceTest, StatusIsReadInTwoStepsAndChecked)
{
    // An answer that names a node while not logged in is refused outright: the public step may not
    // carry such data.
    pb::AuthStatusResponse leaking;
    leaking.set_node_id("node");
    pb::AuthStatusResponse signedIn;
    signedIn.set_logged_in(true);
    pb::AuthStatusResponse full;
    full.set_logged_in(true);
    full.set_active_profile_id("p1");
    full.set_profile_runtime_state(pb::PROFILE_RUNTIME_STATE_READY);
    full.set_profile_generation(3);
    const struct {
        pb::AuthStatusResponse publicAnswer;
        // Empty means that no second reply is queued, because the service is expected to stop
        // after the public answer.
        std::optional<pb::AuthStatusResponse> privateAnswer;
        QString failure;
        size_t privateCalls;
    } cases[] = {
        {leaking, std::nullopt, QStringLiteral("public auth readiness exposed private data"), 0},
        {pb::AuthStatusResponse(), std::nullopt, {}, 0},
        {signedIn, pb::AuthStatusResponse(), QStringLiteral("authenticated auth status is logged out"), 1},
        {signedIn, full, {}, 1},
    };
    // A new agent for each row starts the count of requests at 0, so privateCalls is the number
    // made by that row alone.
    for (const auto& c : cases) {
        test::FakeAuthAgent fresh;
        AuthGrpcService reader(fresh.channels);
        fresh.auth.GetAuthStatusReplies.push(UnaryReply<pb::AuthStatusResponse>::success(c.publicAnswer));
        if (c.privateAnswer) {
            fresh.auth.GetAuthenticatedAuthStatusReplies.push(
                UnaryReply<pb::AuthStatusResponse>::success(*c.privateAnswer));
        }
        try {
            const AuthStatus status = waitForTask(reader.getAuthStatus());
            // Reached only when nothing was thrown, so a row that expected a failure is caught
            // here.
            EXPECT_TRUE(c.failure.isEmpty());
            // Of the rows that return a status, only the last has a private answer, and only that
            // one is logged in. The third row has one too, but it says logged out and ends in the
            // error.
            EXPECT_EQ(status.isLoggedIn, c.privateAnswer.has_value());
            if (status.isLoggedIn) {
                EXPECT_EQ(status.activeProfileId, QStringLiteral("p1"));
                EXPECT_EQ(status.profileRuntimeState, ProfileRuntimeState::ready);
                EXPECT_EQ(status.profileGeneration, 3u);
            }
        } catch (const FormatError& error) {
            EXPECT_EQ(error.message(), c.failure);
        }
        // Counted after success and failure alike. The leaking answer must give 0, which shows it
        // was refused before the authenticated call was made.
        EXPECT_EQ(fresh.auth.GetAuthenticatedAuthStatusRequests.all().size(), c.privateCalls);
    }
}

TEST_F(AuthGrpcServiceTest, RequestsCarryTheirFixedValues)
{
    agent.auth.LogoutReplies.push(UnaryReply<pb::LogoutResponse>::success({}));
    agent.auth.DeleteAccountReplies.push(UnaryReply<pb::DeleteAccountResponse>::success({}));
    agent.auth.UnbindCurrentDeviceReplies.push(UnaryReply<pb::UnbindCurrentDeviceResponse>::success({}));
    agent.auth.DeleteLocalProfileReplies.push(UnaryReply<pb::DeleteLocalProfileResponse>::success({}));
    agent.auth.InstallSpaceTrustAnchorReplies.push(UnaryReply<pb::OSTrustStatusResponse>::success({}));
    agent.auth.ListOSTrustStatusesReplies.push(UnaryReply<pb::ListOSTrustStatusesResponse>::success({}));
    agent.auth.UpdateProfileReplies.push(UnaryReply<pb::ProfileResponse>::success({}));

    // An empty logout reply is read as false. The flag passed as true must show up below as
    // remove_certs, with the other two removal flags left unset.
    EXPECT_FALSE(waitForTask(service.logout(LogoutMode::switchAccount, true)));
    waitForTask(service.deleteAccount(QStringLiteral("digest")));
    waitForTask(service.unbindCurrentDevice());
    waitForTask(service.deleteLocalProfile(QStringLiteral("p2")));
    waitForTask(service.installSpaceTrustAnchor(QStringLiteral(" s1 ")));
    // Ids are trimmed, blanks dropped and repeats removed, in order of first appearance. The five
    // entries here come down to "a" and "b", since "a " is the same as "a" once trimmed.
    waitForTask(service.listOSTrustStatuses({QStringLiteral(" "), QStringLiteral("a"), QStringLiteral(""),
                                             QStringLiteral(" b "), QStringLiteral("a ")}));
    EXPECT_EQ(waitForTask(service.updateProfile(QStringLiteral("Ada"), QStringLiteral("a@x.io"))), std::nullopt);

    const pb::LogoutRequest logout = *agent.auth.LogoutRequests.last();
    EXPECT_EQ(logout.mode(), pb::LOGOUT_MODE_SWITCH_ACCOUNT);
    EXPECT_TRUE(logout.remove_certs());
    EXPECT_FALSE(logout.remove_local_data() || logout.remove_os_trust());
    // The caller gives only the digest; the service adds this fixed phrase itself.
    EXPECT_EQ(agent.auth.DeleteAccountRequests.last()->confirmation(), "DELETE MY ACCOUNT");
    EXPECT_TRUE(agent.auth.UnbindCurrentDeviceRequests.last()->delete_local_identity());
    EXPECT_FALSE(agent.auth.UnbindCurrentDeviceRequests.last()->remove_os_trust());
    EXPECT_FALSE(agent.auth.DeleteLocalProfileRequests.last()->allow_active_profile());
    // Unlike the list call, installing sends the space id as it was given, spaces included.
    EXPECT_EQ(agent.auth.InstallSpaceTrustAnchorRequests.last()->space_id(), " s1 ");
    EXPECT_EQ(agent.auth.InstallSpaceTrustAnchorRequests.last()->scope(), pb::OS_TRUST_SCOPE_CURRENT_USER);
    // Taken by value, so the ids do not depend on how long the recorded request is held.
    const auto ids = agent.auth.ListOSTrustStatusesRequests.last()->space_ids();
    EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.end()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(agent.auth.UpdateProfileRequests.last()->avatar_url().empty());
}

TEST_F(AuthGrpcServiceTest, RefusesBeforeTheCall)
{
    try {
        // Three spaces count as empty. The refusal comes from the service itself, as the empty
        // request list below shows.
        waitForTask(service.getOSTrustStatus(QStringLiteral("   ")));
        ADD_FAILURE() << "a blank space id was sent";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("space_id 不能为空"));
    }
    EXPECT_TRUE(agent.auth.GetOSTrustStatusRequests.all().empty());

    // This reply has a challenge id but no picture. It is refused after the call, so the request
    // is still recorded and its purpose can be checked.
    pb::CreateAuthCaptchaResponse noPicture;
    noPicture.set_challenge_id("c1");
    agent.auth.CreateAuthCaptchaReplies.push(UnaryReply<pb::CreateAuthCaptchaResponse>::success(noPicture));
    EXPECT_THROW(waitForTask(service.createAuthCaptcha(AuthCaptchaPurpose::registration)), FormatError);
    EXPECT_EQ(agent.auth.CreateAuthCaptchaRequests.last()->purpose(), pb::AUTH_CAPTCHA_PURPOSE_REGISTER);

    // The channel is taken away after the service was built, and the service must notice at the
    // next call. It is put back at the end, so the fixture is torn down with the agent as it was
    // set up.
    const auto channel = std::exchange(agent.channels.channel, {});
    EXPECT_THROW(waitForTask(service.listProfiles()), ChannelNotInitializedError);
    EXPECT_THROW(waitForTask(service.login({}, {})), ChannelNotInitializedError);
    agent.channels.channel = channel;
}

// A stream that falls silent is given up after 120 s of app time and cancelled at the node agent.
TEST_F(AuthGrpcServiceTest, SignInGivesUpOnAStalledStream)
{
    // In place before the sign-in starts, so the stall is measured on the clock this test moves
    // and no real waiting is needed.
    ScopedFakeClock clock;
    agent.auth.LoginWithProgressScripts.push(StreamScript<pb::LoginEvent>()
        .message(test::loginProgress("op", 1, brivanta::common::STARTUP_STATE_RUNNING))
        .stayOpen());
    int progress = 0;
    bool cancelHanded = false;
    auto signingIn = service.login({QStringLiteral("e@x.io"), QStringLiteral("digest"), QStringLiteral("c1"),
                                    QStringLiteral("answer"), LoginMode::switchAccount},
                                   {.onProgress = [&](const StartupProgress&) { ++progress; },
                                    .bindCancellation = [&](std::function<void()>) { cancelHanded = true; }});
    // Checked straight after login() returns, before anything is waited for: the cancel function
    // must be handed over at the start and not with the first event.
    EXPECT_TRUE(cancelHanded);
    // The message has to arrive before the clock moves, so that the time added below is silence
    // following real progress.
    ASSERT_TRUE(test::pumpUntil([&] { return progress == 1; }));
    clock.advance(LoginEventReader::kStallMs);
    try {
        // The task can only be moved, not copied, so it is handed over to the wait.
        waitForTask(std::move(signingIn));
        ADD_FAILURE() << "the stalled sign-in succeeded";
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::timeout);
    }
    const pb::LoginRequest sent = *agent.auth.LoginWithProgressRequests.last();
    EXPECT_EQ(sent.mode(), pb::LOGIN_MODE_SWITCH_ACCOUNT);
    EXPECT_EQ(sent.ui_version(), "1.0.11");
    EXPECT_EQ(sent.captcha().answer(), "answer");
    // Giving up on a silent stream is a timeout, not a refusal, so the user is not asked to sign
    // in.
    EXPECT_EQ(GrpcAuthRequiredEvents::takePendingEvent(), false);
}

// Cancelling from outside ends the sign-in at once, with the call's cancellation.
TEST_F(AuthGrpcServiceTest, SignInCanBeCancelled)
{
    // The script sends nothing and never ends, so only the cancellation can finish this sign-in.
    agent.auth.LoginWithProgressScripts.push(StreamScript<pb::LoginEvent>().stayOpen());
    std::function<void()> cancel;
    auto signingIn = service.login({QStringLiteral("e@x.io"), QStringLiteral("digest"), {}, {}},
                                   {.bindCancellation = [&](std::function<void()> handed) { cancel = handed; }});
    // An empty std::function throws when called, so the test stops here if none was handed over.
    ASSERT_TRUE(cancel);
    cancel();
    try {
        waitForTask(std::move(signingIn));
        ADD_FAILURE() << "a cancelled sign-in succeeded";
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::cancelled);
    }
    cancel();  // idempotent with the final cancellation
}

}  // namespace
}  // namespace tolvane
