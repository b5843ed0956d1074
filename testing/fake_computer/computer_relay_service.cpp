/*
 * Every RPC holds mutex_ from start to end, so calls to the single driver program run one at a
 * time and the session, token and recorded lists change together. A run goes from ListTargets,
 * which makes the control token, to EnableAndOpen, which starts the driver and fills the session;
 * SetOwner, Observe and ExecuteUser then need that open session, and Disable ends it. Rejections
 * travel in the response's failure field while the gRPC status stays OK. Requests to the driver
 * take their numbers from one counter that carries on from session to session.
 */
#include "testing/fake_computer/computer_relay_service.h"

#include "driver_process.h"

#include <QUuid>

namespace tolvane::test {

namespace frames = ::computer::testing::frames;

namespace {

std::string newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// FAILURE_PROTOCOL becomes FAILURE_INVALID, and a value without a case of its own becomes
// FAILURE_INTERNAL, so a code added to the driver's enum reads as internal until it is listed
// here.
cu::Failure facadeFailure(frames::Failure failure)
{
    switch (failure) {
    case frames::FAILURE_NONE: return cu::FAILURE_NONE;
    case frames::FAILURE_PERMISSION: return cu::FAILURE_PERMISSION;
    case frames::FAILURE_STALE: return cu::FAILURE_STALE;
    case frames::FAILURE_UNSUPPORTED: return cu::FAILURE_UNSUPPORTED;
    case frames::FAILURE_PROTOCOL: return cu::FAILURE_INVALID;
    default: return cu::FAILURE_INTERNAL;
    }
}

} // namespace

ComputerRelayService::ComputerRelayService(std::string driverProgram)
    : program_(std::move(driverProgram))
{
}

ComputerRelayService::~ComputerRelayService()
{
    std::lock_guard lock(mutex_);
    closeDriver();
}

// The caller must hold mutex_; it is not recursive, so locking it again here would hang. Without a
// driver this does nothing, so it may be called at any time.
void ComputerRelayService::closeDriver()
{
    if (!driver_)
        return;
    frames::Request close = ::computer::testing::boundRequest(nextFrame_++);
    close.mutable_close();
    driver_->agent().call(close);
    driver_->wait();
    driver_.reset();
    // The session message is kept and only marked closed, so GetSession can still hand it out
    // after Disable.
    session_.set_closed(true);
}

// An unset string field reads as empty, so without the test for an empty controlToken_ it would
// match a token not yet made. The session id outlives the driver, which is why driver_ is tested
// too.
bool ComputerRelayService::bound(const cu::SessionRequest& request) const
{
    return driver_ && !controlToken_.empty() && request.control_token() == controlToken_
        && request.session_id() == session_.session_id();
}

grpc::Status ComputerRelayService::ListTargets(grpc::ServerContext*, const cu::ThreadRequest*,
    cu::TargetsResponse* response)
{
    std::lock_guard lock(mutex_);
    // Made at the first listing and then reused, so listing again does not void a token the client
    // already holds.
    if (controlToken_.empty())
        controlToken_ = newId();
    cu::Target* target = response->add_targets();
    target->set_target_id(kTargetId);
    target->set_display_name("Notes");
    target->set_isolation(cu::ISOLATION_SHARED_DESKTOP);
    response->set_control_token(controlToken_);
    return grpc::Status::OK;
}

grpc::Status ComputerRelayService::EnableAndOpen(grpc::ServerContext*, const cu::EnableRequest* request,
    cu::SessionResponse* response)
{
    std::lock_guard lock(mutex_);
    // Checked before closeDriver(), so a request with a wrong token or target leaves a running
    // session alone.
    if (request->control_token() != controlToken_ || request->target_id() != kTargetId) {
        response->set_failure(cu::FAILURE_INVALID);
        return grpc::Status::OK;
    }
    closeDriver();
    // Stored before the open is tried: a Disable naming a failed enable still matches, and
    // closeDriver() then finds nothing to do.
    enableRequestId_ = request->request_id();
    driver_ = std::make_unique<::computer::testing::DriverProcess>(program_);
    frames::Bootstrap bootstrap = ::computer::testing::validBootstrap();
    bootstrap.set_thread_id(request->thread_id());
    bootstrap.set_max_actions(request->max_actions());
    // The bootstrap must go out before the open request. If it cannot be sent, no open is tried,
    // no frame number is used, and the empty result is reported as FAILURE_INTERNAL below.
    auto opened = driver_->agent().send(bootstrap) ? driver_->agent().call(::computer::testing::openRequest(nextFrame_++))
                                                  : std::nullopt;
    if (!opened || opened->failure() != frames::FAILURE_NONE) {
        response->set_failure(opened ? facadeFailure(opened->failure()) : cu::FAILURE_INTERNAL);
        // No session was opened, so the driver is dropped without the close request that
        // closeDriver() sends.
        driver_.reset();
        return grpc::Status::OK;
    }
    // Clears the closed mark and the owner left by the session before.
    session_.Clear();
    session_.set_session_id(::computer::testing::TestSessionID);
    session_.set_target_id(kTargetId);
    // The agent owns a new session, so ExecuteUser answers FAILURE_OWNERSHIP until SetOwner hands
    // it to the user.
    session_.set_owner(cu::OWNER_AGENT);
    session_.set_ownership_revision(::computer::testing::TestLeaseRevision);
    session_.set_isolation(opened->capabilities().isolation());
    *response->mutable_session() = session_;
    return grpc::Status::OK;
}

grpc::Status ComputerRelayService::Disable(grpc::ServerContext*, const cu::ThreadRequest* request,
    cu::DisabledResponse* response)
{
    std::lock_guard lock(mutex_);
    // Counted before the token check, so refused calls are in disables() as well.
    ++disables_;
    if (request->control_token() != controlToken_) {
        response->set_failure(cu::FAILURE_INVALID);
        return grpc::Status::OK;
    }
    // A Disable of an earlier (or unknown) enable has nothing left to end.
    if (request->enable_request_id() == enableRequestId_)
        closeDriver();
    return grpc::Status::OK;
}

grpc::Status ComputerRelayService::GetSession(grpc::ServerContext*, const cu::SessionRequest* request,
    cu::SessionResponse* response)
{
    std::lock_guard lock(mutex_);
    // Does not ask for a running driver as bound() does: a closed session can still be read.
    if (request->control_token() != controlToken_ || request->session_id() != session_.session_id()) {
        response->set_failure(cu::FAILURE_INVALID);
        return grpc::Status::OK;
    }
    *response->mutable_session() = session_;
    return grpc::Status::OK;
}

grpc::Status ComputerRelayService::SetOwner(grpc::ServerContext*, const cu::OwnerRequest* request,
    cu::SessionResponse* response)
{
    std::lock_guard lock(mutex_);
    if (!bound(request->session())) {
        response->set_failure(cu::FAILURE_DISABLED);
        return grpc::Status::OK;
    }
    session_.set_owner(request->owner());
    *response->mutable_session() = session_;
    return grpc::Status::OK;
}

grpc::Status ComputerRelayService::Observe(grpc::ServerContext*, const cu::ObserveRequest* request,
    cu::ObservationResponse* response)
{
    std::lock_guard lock(mutex_);
    if (!bound(request->session())) {
        response->set_failure(cu::FAILURE_DISABLED);
        return grpc::Status::OK;
    }
    frames::Request observe = ::computer::testing::observeRequest(nextFrame_++, request->image());
    auto answer = driver_->agent().call(observe);
    if (!answer || answer->failure() != frames::FAILURE_NONE || !answer->has_observation()) {
        response->set_failure(answer ? facadeFailure(answer->failure()) : cu::FAILURE_INTERNAL);
        // An answer that names no failure but carries no observation would map to FAILURE_NONE and
        // read as success, so it is turned into an internal failure.
        if (response->failure() == cu::FAILURE_NONE)
            response->set_failure(cu::FAILURE_INTERNAL);
        return grpc::Status::OK;
    }
    *response->mutable_observation() = answer->observation();
    return grpc::Status::OK;
}

grpc::Status ComputerRelayService::ExecuteUser(grpc::ServerContext*, const cu::UserActionRequest* request,
    cu::ActionResponse* response)
{
    std::lock_guard lock(mutex_);
    if (!bound(request->session())) {
        response->set_failure(cu::FAILURE_DISABLED);
        return grpc::Status::OK;
    }
    if (session_.owner() != cu::OWNER_USER) {
        response->set_failure(cu::FAILURE_OWNERSHIP);
        return grpc::Status::OK;
    }
    // Recorded before the driver is called, so an action that got no answer is listed too, and the
    // list can be longer than receipts(). Actions refused above for session or owner are not
    // recorded.
    actions_.push_back(request->action());
    auto answer = driver_->agent().call(::computer::testing::actionRequest(nextFrame_++, request->action()));
    if (!answer) {
        response->set_failure(cu::FAILURE_INTERNAL);
        return grpc::Status::OK;
    }
    response->set_failure(facadeFailure(answer->failure()));
    // The receipt is passed on whenever there is one, even beside a failure.
    if (answer->has_receipt()) {
        receipts_.push_back(answer->receipt());
        *response->mutable_receipt() = answer->receipt();
    }
    return grpc::Status::OK;
}

// Returns a copy taken under the lock, so a test can read it while RPCs go on adding actions.
std::vector<cu::Action> ComputerRelayService::executedActions() const
{
    std::lock_guard lock(mutex_);
    return actions_;
}

std::vector<cu::Receipt> ComputerRelayService::receipts() const
{
    std::lock_guard lock(mutex_);
    return receipts_;
}

bool ComputerRelayService::driverRunning() const
{
    std::lock_guard lock(mutex_);
    return driver_ != nullptr;
}

int ComputerRelayService::disables() const
{
    std::lock_guard lock(mutex_);
    return disables_;
}

} // namespace tolvane::test
