#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "runtime/computer/session/operation_token.h"
#include "runtime/computer/session/types.h"
#include "runtime/computer/support/event_loop.h"

namespace computer::session {

// Permission to open one session for one scope.
struct Grant {
    driver::Target target;
    CancelableContext ctx;
    Limits limits;
    Clock::time_point deadline;
};

// One action that reached the environment.
struct Record {
    action::Action action;
    action::Receipt receipt;
    Error err;
};

// One open session. `info` is guarded by the core's mutex; everything that touches the
// environment (env, caps, last, driverObservationID, receipts) by the operation token.
struct Entry {
    std::string id;
    Scope scope;
    driver::Target target;
    std::shared_ptr<Grant> grant;
    CancelableContext ctx;
    OperationToken op;
    std::shared_ptr<driver::Environment> env;
    driver::Capabilities caps;
    std::optional<action::Observation> last;
    std::string driverObservationID;
    std::map<std::string, Record> receipts;
    Info info;
};

// The state shared by Control and Executor. Lock order: an entry's token before `mu_`; nobody
// waits for a token or calls an environment while holding `mu_`.
class Core : public std::enable_shared_from_this<Core> {
public:
    Core(std::shared_ptr<driver::Factory> factory, EventLoop::Post spawn);

    Result<std::shared_ptr<Grant>> enable(const Scope& scope, const driver::Target& target, const Limits& limits);
    Error disable(const Context& ctx, const Scope& scope, const std::shared_ptr<Grant>& expected);
    Result<Info> setOwner(const Context& ctx, const Scope& scope, const std::string& id, Owner owner);
    void revoke();
    Error close(const Context& ctx);

    Result<Info> open(const Context& ctx, const Scope& scope, const driver::Target& target,
        const std::shared_ptr<Grant>& expected);
    Result<action::Observation> observe(const Context& ctx, const Scope& scope, const std::string& id,
        const driver::ObserveRequest& request);
    driver::ExecuteResult execute(const Context& ctx, const Scope& scope, const std::string& id, Owner owner,
        const action::Action& action);
    Error releaseInput(const Context& ctx, const Scope& scope, const std::string& id);

private:
    // One operation on an entry: found, its token held (given back when this ends) and
    // authorised. `err` tells which step failed; the token is held only when `entry` is set.
    struct Operation {
        std::shared_ptr<Entry> entry;
        std::unique_ptr<OperationToken, void (*)(OperationToken*)> token{nullptr, [](OperationToken* t) { t->unlock(); }};
        Error err;
    };
    Operation begin(const Context& ctx, const Scope& scope, const std::string& id);

    Result<std::shared_ptr<Entry>> lookup(const Scope& scope, const std::string& id);
    Error authorized(const Entry& entry);
    Error authorizedLocked(const Entry& entry) const;
    Info info(const Entry& entry);
    Error cleanup(const Context& ctx, const std::shared_ptr<Entry>& entry);
    Error cleanupLocked(const Context& ctx, const std::shared_ptr<Entry>& entry);
    Error checkPlan(const Entry& entry, const action::Action& action) const;
    void watchGrant(const Scope& scope, const std::shared_ptr<Grant>& grant);
    void onGrantEnd(const Scope& scope, const std::shared_ptr<Grant>& grant);

    std::mutex mu_;
    bool closed_ = false;
    std::shared_ptr<driver::Factory> factory_;
    EventLoop::Post spawn_;
    std::map<Scope, std::shared_ptr<Grant>> grants_;
    std::map<std::string, std::shared_ptr<Entry>> entries_;
    std::map<std::string, std::string> seats_;
};

} // namespace computer::session
