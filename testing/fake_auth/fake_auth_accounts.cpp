/*
 * Keeps a small account database in memory and answers the auth calls from it, with at most one
 * account signed in at a time. Accounts are keyed by email, and the session is just the email of
 * the current account, so whatever removes that account also has to end the session. Handlers that
 * touch this state take one mutex, while streaming and picture drawing happen outside it. A
 * missing session is reported as a gRPC error, but a refused request returns OK with the reason in
 * the reply, where the success flag stays false.
 */
#include "testing/fake_auth/fake_auth_accounts.h"

#include "testing/fake_auth/demo_captcha.h"
#include "testing/fake_auth/login_script.h"

#include <openssl/sha.h>

#include <cstdio>

namespace tolvane::test {

namespace pb = brivanta::facade::auth;

namespace {

// Every profile of the fake is ready at its first generation.
constexpr unsigned long long kProfileGeneration = 1;

}  // namespace

std::string sha256Hex(const std::string& password)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), digest);
    std::string hex;
    // Two hex digits and the closing NUL. The zero padding keeps a byte such as 0x0a as "0a", so
    // the result is 64 characters long for any input, the empty string included.
    char byte[3];
    for (unsigned char value : digest) {
        std::snprintf(byte, sizeof byte, "%02x", value);
        hex += byte;
    }
    return hex;
}

void FakeAuthAccounts::addAccount(const std::string& email, const std::string& passwordHash,
                                  const std::string& displayName)
{
    std::lock_guard lock(mutex_);
    // The first account of an empty map becomes user-1 with profile-1. An email that is already
    // present has its whole entry replaced, password included.
    const std::string number = std::to_string(accounts_.size() + 1);
    accounts_[email] = Account{"user-" + number, passwordHash, displayName, "profile-" + number};
}

void FakeAuthAccounts::requireCaptcha()
{
    std::lock_guard lock(mutex_);
    captchaRequired_ = true;
}

bool FakeAuthAccounts::captchaSolved(const pb::AuthCaptchaProof& proof)
{
    // The caller must hold mutex_, since this reads and changes the open challenges without
    // locking. While captchas are not required, the proof isn't looked at and no challenge is used
    // up.
    if (!captchaRequired_)
        return true;
    // Erasing before the answer is compared is what makes a challenge good for one try. An unknown
    // id and one already used both erase nothing and fail here.
    if (openCaptchas_.erase(proof.challenge_id()) == 0)
        return false;
    return proof.answer() == demoCaptchaAnswer(proof.challenge_id());
}

bool FakeAuthAccounts::signedIn() const
{
    std::lock_guard lock(mutex_);
    return signedInEmail_.has_value();
}

grpc::Status FakeAuthAccounts::getAuthStatus(pb::AuthStatusResponse* out) const
{
    std::lock_guard lock(mutex_);
    // Works without a session and fills in only this flag, unlike getAuthenticatedAuthStatus,
    // which fails when nobody is signed in.
    out->set_logged_in(signedInEmail_.has_value());
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::getAuthenticatedAuthStatus(pb::AuthStatusResponse* out) const
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    // at() would throw for an unknown email. It finds the entry because login stores only emails
    // it has just looked up, and both deletions clear the session along with its account.
    const Account& account = accounts_.at(*signedInEmail_);
    out->set_logged_in(true);
    out->set_user_id(account.userId);
    out->set_email(*signedInEmail_);
    out->set_display_name(account.displayName);
    out->set_active_profile_id(account.profileId);
    out->set_profile_runtime_state(pb::PROFILE_RUNTIME_STATE_READY);
    out->set_profile_generation(kProfileGeneration);
    out->set_node_id("fake-node");
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::login(const pb::LoginRequest& request, grpc::ServerWriter<pb::LoginEvent>* writer)
{
    std::string operation;
    bool captchaWrong = false;
    bool accepted = false;
    {
        // The outcome is settled under the lock and streamed after it is released, because a Write
        // can block on a slow client and would hold up the other handlers.
        std::lock_guard lock(mutex_);
        operation = "login-" + std::to_string(++logins_);
        // Checked before the account lookup, so a required captcha is spent even when the password
        // turns out wrong, and the next try needs a new one.
        captchaWrong = !captchaSolved(request.captcha());
        const auto found = accounts_.find(request.email());
        // The hashes are compared as plain text, so the stored and the sent digest must use the
        // same letter case. A refused attempt leaves an existing session as it was.
        accepted = !captchaWrong && found != accounts_.end() && found->second.passwordHash == request.password_hash();
        if (accepted) {
            signedInEmail_ = request.email();
        }
    }
    writer->Write(loginProgress(operation, 1, brivanta::common::STARTUP_STATE_RUNNING));
    if (!accepted) {
        writer->Write(loginProgress(operation, 2, brivanta::common::STARTUP_STATE_FAILED));
        writer->Write(loginResult(false, captchaWrong ? "验证码错误" : "邮箱或密码错误"));
        return grpc::Status::OK;
    }
    writer->Write(loginProgress(operation, 2, brivanta::common::STARTUP_STATE_SUCCEEDED));
    writer->Write(loginResult(true, "登录成功"));
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::registerAccount(const pb::RegisterRequest& request, pb::RegisterResponse* out)
{
    // Both fields must be filled in even when captchas are not required; in that case any
    // non-empty pair passes the check below.
    if (request.captcha().challenge_id().empty() || request.captcha().answer().empty()) {
        out->set_message("请输入验证码");
        return grpc::Status::OK;
    }
    {
        // The lock has to end with this block: addAccount takes the same non-recursive mutex, and
        // calling it from inside would deadlock.
        std::lock_guard lock(mutex_);
        if (!captchaSolved(request.captcha())) {
            out->set_message("验证码错误");
            return grpc::Status::OK;
        }
        if (accounts_.count(request.email()) != 0) {
            out->set_message("该邮箱已注册");
            return grpc::Status::OK;
        }
    }
    addAccount(request.email(), request.password_hash(), request.display_name());
    out->set_success(true);
    out->set_message("注册成功");
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::createCaptcha(pb::CreateAuthCaptchaResponse* out)
{
    const std::string id = newDemoCaptchaId();
    {
        std::lock_guard lock(mutex_);
        // A page that keeps asking for new pictures leaves the old ones unanswered; a few hundred
        // open at once is more than any sign-in needs.
        constexpr std::size_t kOpenLimit = 256;
        // With 256 open, the whole set is dropped and the new id becomes the only entry, so
        // pictures handed out earlier no longer pass.
        if (openCaptchas_.size() >= kOpenLimit)
            openCaptchas_.clear();
        // An id handed out before requireCaptcha is not recorded, so it fails once captchas are
        // required.
        if (captchaRequired_)
            openCaptchas_.insert(id);
    }
    out->set_challenge_id(id);
    out->set_image_png(demoCaptchaPng(demoCaptchaAnswer(id)).toStdString());
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::logout(pb::LogoutResponse* out)
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    signedInEmail_.reset();
    out->set_success(true);
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::getProfile(pb::ProfileResponse* out) const
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    const Account& account = accounts_.at(*signedInEmail_);
    out->set_success(true);
    out->mutable_user()->set_user_id(account.userId);
    out->mutable_user()->set_display_name(account.displayName);
    out->mutable_user()->set_email(*signedInEmail_);
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::listProfiles(pb::ListProfilesResponse* out) const
{
    std::lock_guard lock(mutex_);
    out->set_success(true);
    for (const auto& [email, account] : accounts_) {
        pb::ProfileSummary* profile = out->add_profiles();
        profile->set_profile_id(account.profileId);
        profile->set_user_id(account.userId);
        profile->set_email(email);
        profile->set_display_name(account.displayName);
        // An empty optional equals no string, so with nobody signed in every profile is listed as
        // inactive.
        profile->set_active(signedInEmail_ == email);
    }
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::updateProfile(const pb::UpdateProfileRequest& request, pb::ProfileResponse* out)
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    Account& account = accounts_.at(*signedInEmail_);
    // A blank field changes nothing.
    if (!request.display_name().empty())
        account.displayName = request.display_name();
    out->set_success(true);
    out->mutable_user()->set_user_id(account.userId);
    out->mutable_user()->set_display_name(account.displayName);
    out->mutable_user()->set_email(*signedInEmail_);
    // The address is only echoed in this reply. Account has no field for it, so getProfile doesn't
    // return it later.
    out->mutable_user()->set_avatar_url(request.avatar_url());
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::changePassword(const pb::ChangePasswordRequest& request, pb::ChangePasswordResponse* out)
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    Account& account = accounts_.at(*signedInEmail_);
    // A wrong old password is reported before a blank new one. The session survives the change.
    if (request.old_password_hash() != account.passwordHash) {
        out->set_message("当前密码错误");
        return grpc::Status::OK;
    }
    if (request.new_password_hash().empty()) {
        out->set_message("请输入新密码");
        return grpc::Status::OK;
    }
    account.passwordHash = request.new_password_hash();
    out->set_success(true);
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::deleteAccount(const pb::DeleteAccountRequest& request, pb::DeleteAccountResponse* out)
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    if (request.password_hash() != accounts_.at(*signedInEmail_).passwordHash) {
        out->set_message("密码错误");
        return grpc::Status::OK;
    }
    // The session holds the key, so it can be cleared only after the erase has used it.
    accounts_.erase(*signedInEmail_);
    signedInEmail_.reset();
    out->set_success(true);
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::deleteLocalProfile(const pb::DeleteLocalProfileRequest& request, pb::DeleteLocalProfileResponse* out)
{
    std::lock_guard lock(mutex_);
    // The map is keyed by email, so a profile id needs a scan. No session is required for this
    // call.
    for (auto account = accounts_.begin(); account != accounts_.end(); ++account) {
        if (account->second.profileId != request.profile_id())
            continue;
        if (signedInEmail_ == account->first && !request.allow_active_profile()) {
            out->set_error_code(pb::PROFILE_ERROR_CODE_LOCKED);
            out->set_message("该配置正在使用");
            return grpc::Status::OK;
        }
        // Compared before the erase, which destroys the key that account->first refers to.
        // Returning right after it also means the loop never advances the invalid iterator.
        if (signedInEmail_ == account->first)
            signedInEmail_.reset();
        accounts_.erase(account);
        out->set_success(true);
        return grpc::Status::OK;
    }
    out->set_error_code(pb::PROFILE_ERROR_CODE_NOT_FOUND);
    out->set_message("没有这个配置");
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::unbindCurrentDevice(pb::UnbindCurrentDeviceResponse* out)
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    // Same effect as logout: the account stays and can sign in again.
    signedInEmail_.reset();
    out->set_success(true);
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::realNameStatus(pb::GetRealNameStatusResponse* out) const
{
    std::lock_guard lock(mutex_);
    if (!signedInEmail_) {
        return grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "not signed in");
    }
    out->set_success(true);
    out->set_status(pb::REAL_NAME_STATUS_NOT_VERIFIED);
    return grpc::Status::OK;
}

grpc::Status FakeAuthAccounts::refuseIdentityCheck(pb::VerifyRealNameResponse* out) const
{
    out->set_success(false);
    out->set_status(pb::REAL_NAME_STATUS_NOT_VERIFIED);
    out->set_message("演示环境不核验身份");
    return grpc::Status::OK;
}

}  // namespace tolvane::test
