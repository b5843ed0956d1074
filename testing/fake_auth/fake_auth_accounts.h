#pragma once

// The accounts a fake auth facade answers from when a test scripts no reply: registration,
// sign-in with progress, status, profile and its changes, the password change, local profiles,
// sign-out, unbinding this device and deleting the account behave like a small node agent. It
// sends no mail, so a password reset or a new verification mail is refused with that reason, and
// it checks no identity, so every account stays unverified. Thread-safe (gRPC handlers run on
// gRPC's threads).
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
    grpc::Status updateProfile(const brivanta::facade::auth::UpdateProfileRequest& request,
                               brivanta::facade::auth::ProfileResponse* out);
    grpc::Status changePassword(const brivanta::facade::auth::ChangePasswordRequest& request,
                                brivanta::facade::auth::ChangePasswordResponse* out);
    // The account goes and the session ends; the password must be the account's.
    grpc::Status deleteAccount(const brivanta::facade::auth::DeleteAccountRequest& request,
                               brivanta::facade::auth::DeleteAccountResponse* out);
    // A profile of this machine that is not in use goes with its account's local sign-in.
    grpc::Status deleteLocalProfile(const brivanta::facade::auth::DeleteLocalProfileRequest& request,
                                    brivanta::facade::auth::DeleteLocalProfileResponse* out);
    grpc::Status unbindCurrentDevice(brivanta::facade::auth::UnbindCurrentDeviceResponse* out);
    grpc::Status realNameStatus(brivanta::facade::auth::GetRealNameStatusResponse* out) const;
    // Refused: the demo sends no mail and checks no identity.
    template <class Response>
    grpc::Status refuseWithoutMail(Response* out) const
    {
        out->set_success(false);
        out->set_message("演示环境不发送邮件");
        return grpc::Status::OK;
    }
    grpc::Status refuseIdentityCheck(brivanta::facade::auth::VerifyRealNameResponse* out) const;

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
