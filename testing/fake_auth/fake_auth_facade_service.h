/*
 * Serves the auth facade to gRPC clients by choosing, call by call, between a reply the test
 * prepared and the behaviour of an in-memory fake. A handler first records its request, then plays
 * the next queued reply if there is one, and otherwise hands over to its fallback. The sign-in
 * stream is written out by hand, and a macro generates the unary handlers that have a fallback,
 * each with its own queue and log. Account calls share one state through their fallbacks, so a
 * sign-in that reached it is seen by later profile and status calls.
 */
#pragma once

// The node agent's auth facade, scriptable per method. A method whose replies a test queued
// answers from its queue (`RegisterReplies.push(...)`, `LoginWithProgressScripts.push(...)`);
// the account methods answer from `accounts` when nothing is queued, the space CA trust methods
// from `trustStore`, the certificate sync with UNIMPLEMENTED. Every request is recorded (`LogoutRequests.all()`).
//
//   FakeAuthFacadeService auth;
//   auth.accounts.addAccount("demo@tolvane.test", sha256Hex("tolvane-demo"), "Demo");
//   auth.LoginWithProgressScripts.push(StreamScript<LoginEvent>()
//       .message(loginProgress("op", 1, STARTUP_STATE_RUNNING)).waitFor(gate).end());
//   server.addService(&auth);

#include "testing/fake_auth/fake_auth_accounts.h"
#include "testing/fake_auth/fake_os_trust_store.h"
#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/auth/auth.grpc.pb.h"

// A unary method that answers from its queue, else from the fake's own state.
#define TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(Method, Request, Response, fallback)                            \
public:                                                                                                \
    ::tolvane::test::ReplyQueue<::tolvane::test::UnaryReply<Response>> Method##Replies;               \
    ::tolvane::test::RequestLog<Request> Method##Requests;                                             \
    grpc::Status Method(grpc::ServerContext* context, const Request* request, Response* response) override \
    {                                                                                                  \
        Method##Requests.add(*request);                                                                \
        if (Method##Replies.scripted()) {                                                              \
            return Method##Replies.next().answer(context, response);                                  \
        }                                                                                              \
        return fallback;                                                                               \
    }

namespace tolvane::test {

// A scripted reply bypasses the fake's state altogether. If a test scripts a successful sign-in,
// nobody is signed in inside accounts, and an unscripted GetAuthenticatedAuthStatus afterwards
// still fails with UNAUTHENTICATED. A test that mixes both has to script the later calls too or
// sign in through the fallback. gRPC keeps only a pointer to a registered service, so the object
// must outlive its server; FakeAuthAgent declares auth before server, which destroys them in the
// right order.
class FakeAuthFacadeService final : public brivanta::facade::auth::AuthFacadeService::Service {
public:
    // Public so that a test can add accounts or require captchas directly, also while the server
    // runs, because its methods lock for themselves. Its data is untouched by calls answered from
    // a queue.
    FakeAuthAccounts accounts;
    // Backs the five trust methods at the end of the class. It is separate from accounts, so
    // signing in or out there doesn't reach it.
    FakeOsTrustStore trustStore;

    // Written by hand because the macro covers only unary methods, with one response to fill in.
    // Here the reply is a stream of events, so the queue holds whole scripts instead of single
    // replies.
    grpc::Status LoginWithProgress(grpc::ServerContext* context, const brivanta::facade::auth::LoginRequest* request,
                                   grpc::ServerWriter<brivanta::facade::auth::LoginEvent>* writer) override
    {
        // Recorded before any answer is chosen, so a test can inspect the request while a script
        // is still waiting at a gate, and failed sign-ins are logged as well.
        LoginWithProgressRequests.add(*request);
        if (LoginWithProgressScripts.scripted()) {
            // The script takes over the writer and also supplies the final status, so
            // accounts.login doesn't run and its captcha and password checks are skipped.
            return LoginWithProgressScripts.next().play(context, writer);
        }
        // Sends two progress events and then a result. A wrong password also ends with status OK,
        // so a test has to read the result event to tell the outcomes apart.
        return accounts.login(*request, writer);
    }
    // Each pushed script serves one call. With a single script queued, the first sign-in plays it
    // and the second is answered by accounts.
    ReplyQueue<StreamScript<brivanta::facade::auth::LoginEvent>> LoginWithProgressScripts;
    RequestLog<brivanta::facade::auth::LoginRequest> LoginWithProgressRequests;

    // Each use adds a handler, a queue and a log named after the method, here GetAuthStatus,
    // GetAuthStatusReplies and GetAuthStatusRequests. The last argument is pasted into the handler
    // as an expression, so it can use the handler's request and response parameters, and it is
    // evaluated only when nothing is queued. That matters for fallbacks that change state: a
    // scripted Logout leaves the session open, and a scripted CreateAuthCaptcha registers no
    // challenge, so its id fails once captchas are required.
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(GetAuthStatus, brivanta::facade::auth::GetAuthStatusRequest,
        brivanta::facade::auth::AuthStatusResponse, accounts.getAuthStatus(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(GetAuthenticatedAuthStatus, brivanta::facade::auth::GetAuthStatusRequest,
        brivanta::facade::auth::AuthStatusResponse, accounts.getAuthenticatedAuthStatus(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(Register, brivanta::facade::auth::RegisterRequest,
        brivanta::facade::auth::RegisterResponse, accounts.registerAccount(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(CreateAuthCaptcha, brivanta::facade::auth::CreateAuthCaptchaRequest,
        brivanta::facade::auth::CreateAuthCaptchaResponse, accounts.createCaptcha(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(Logout, brivanta::facade::auth::LogoutRequest,
        brivanta::facade::auth::LogoutResponse, accounts.logout(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(GetProfile, brivanta::facade::auth::GetProfileRequest,
        brivanta::facade::auth::ProfileResponse, accounts.getProfile(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(ListProfiles, brivanta::facade::auth::ListProfilesRequest,
        brivanta::facade::auth::ListProfilesResponse, accounts.listProfiles(response))

    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(UpdateProfile, brivanta::facade::auth::UpdateProfileRequest,
        brivanta::facade::auth::ProfileResponse, accounts.updateProfile(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(ChangePassword, brivanta::facade::auth::ChangePasswordRequest,
        brivanta::facade::auth::ChangePasswordResponse, accounts.changePassword(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(RequestPasswordReset, brivanta::facade::auth::RequestPasswordResetRequest,
        brivanta::facade::auth::RequestPasswordResetResponse, accounts.refuseWithoutMail(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(CompletePasswordReset, brivanta::facade::auth::CompletePasswordResetRequest,
        brivanta::facade::auth::CompletePasswordResetResponse, accounts.refuseWithoutMail(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(ResendEmailVerification, brivanta::facade::auth::ResendEmailVerificationRequest,
        brivanta::facade::auth::ResendEmailVerificationResponse, accounts.refuseWithoutMail(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(DeleteAccount, brivanta::facade::auth::DeleteAccountRequest,
        brivanta::facade::auth::DeleteAccountResponse, accounts.deleteAccount(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(DeleteLocalProfile, brivanta::facade::auth::DeleteLocalProfileRequest,
        brivanta::facade::auth::DeleteLocalProfileResponse, accounts.deleteLocalProfile(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(UnbindCurrentDevice, brivanta::facade::auth::UnbindCurrentDeviceRequest,
        brivanta::facade::auth::UnbindCurrentDeviceResponse, accounts.unbindCurrentDevice(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(GetRealNameStatus, brivanta::facade::auth::GetRealNameStatusRequest,
        brivanta::facade::auth::GetRealNameStatusResponse, accounts.realNameStatus(response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(VerifyRealName, brivanta::facade::auth::VerifyRealNameRequest,
        brivanta::facade::auth::VerifyRealNameResponse, accounts.refuseIdentityCheck(response))
    TOLVANE_FAKE_UNARY(SyncCertificates, brivanta::facade::auth::SyncCertificatesRequest,
        brivanta::facade::auth::SyncCertificatesResponse)
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(GetOSTrustStatus, brivanta::facade::auth::GetOSTrustStatusRequest,
        brivanta::facade::auth::OSTrustStatusResponse, trustStore.getStatus(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(ListOSTrustStatuses, brivanta::facade::auth::ListOSTrustStatusesRequest,
        brivanta::facade::auth::ListOSTrustStatusesResponse, trustStore.listStatuses(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(InstallSpaceTrustAnchor, brivanta::facade::auth::InstallSpaceTrustAnchorRequest,
        brivanta::facade::auth::OSTrustStatusResponse, trustStore.install(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(RemoveSpaceTrustAnchor, brivanta::facade::auth::RemoveSpaceTrustAnchorRequest,
        brivanta::facade::auth::OSTrustStatusResponse, trustStore.remove(*request, response))
    TOLVANE_FAKE_AUTH_ACCOUNT_UNARY(ExportSpaceTrustAnchor, brivanta::facade::auth::ExportSpaceTrustAnchorRequest,
        brivanta::facade::auth::ExportSpaceTrustAnchorResponse, trustStore.exportAnchor(*request, response))
};

}  // namespace tolvane::test
