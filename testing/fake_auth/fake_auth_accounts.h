#pragma once

// The accounts a fake auth facade answers from when a test scripts no reply: registration,
// sign-in with progress, status, profile, local profiles and sign-out behave like a small node
// agent. Thread-safe (gRPC handlers run on gRPC's threads).
//
//   FakeAuthAccounts accounts;
//   accounts.addAccount("demo@tolvane.test", sha256Hex("tolvane-demo"), "Demo");

#include "brivanta/facade/auth/auth.grpc.pb.h"

#include <grpcpp/server_context.h>
#include <grpcpp/support/sync_stream.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace tolvane::test {

class FakeAuthAccounts {
public:
    void addAccount(const std::string& email, const std::string& passwordHash, const std::string& displayName);
    bool signedIn() const;
    // From now on a sign-in or a registration needs the digits of a captcha this fake handed out
    // (each captcha answers once, right or wrong), as a node agent asks for them; without it any
    // answer passes, so a test need not read pictures.
    void requireCaptcha();

    grpc::Status getAuthStatus(brivanta::facade::auth::AuthStatusResponse* out) const;
    grpc::Status getAuthenticatedAuthStatus(brivanta::facade::auth::AuthStatusResponse* out) const;
    grpc::Status login(const brivanta::facade::auth::LoginRequest& request,
                       grpc::ServerWriter<brivanta::facade::auth::LoginEvent>* writer);
    grpc::Status registerAccount(const brivanta::facade::auth::RegisterRequest& request,
                                 brivanta::facade::auth::RegisterResponse* out);
    grpc::Status createCaptcha(brivanta::facade::auth::CreateAuthCaptchaResponse* out);
    grpc::Status logout(brivanta::facade::auth::LogoutResponse* out);
    grpc::Status getProfile(brivanta::facade::auth::ProfileResponse* out) const;
    grpc::Status listProfiles(brivanta::facade::auth::ListProfilesResponse* out) const;

private:
    struct Account {
        std::string userId;
        std::string passwordHash;
        std::string displayName;
        std::string profileId;
    };

    // Consumes the challenge; true when its digits were given.
    bool captchaSolved(const brivanta::facade::auth::AuthCaptchaProof& proof);

    mutable std::mutex mutex_;
    std::map<std::string, Account> accounts_;
    bool captchaRequired_ = false;
    std::set<std::string> openCaptchas_;
    std::optional<std::string> signedInEmail_;
    int logins_ = 0;
};

// The lower-case hex SHA-256 digest of `password`, as the sign-in screens send it.
std::string sha256Hex(const std::string& password);

}  // namespace tolvane::test
