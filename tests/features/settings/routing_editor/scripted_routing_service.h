/*
 * Implements RoutingService in memory: a request appends a RoutingCall to a list and returns a
 * task that waits on that call's one-shot, along with a function that cancels it. A test takes the
 * newest call, checks what was asked, and completes or fails the shot, which resumes the code
 * waiting on it. Call drain at the end of a test to end what is still waiting.
 */
#pragma once

// A routing gateway whose every call waits until the test answers it.

#include "core/async/one_shot.h"
#include "core/async/owner_gone.h"
#include "core/services/capability/grpc_routing_service.h"

#include <QCoreApplication>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tolvane::test {

struct RoutingCall {
    enum class Kind { get, candidates, save } kind;
    CapabilityRoutingScope scope;
    // This field, the mode and the targets are filled in by save. For the other two kinds they
    // keep their defaults.
    qint64 expectedRevision = 0;
    RoutingMode mode = brivanta::facade::capability::ROUTING_MODE_UNSPECIFIED;
    QList<RoutingTarget> targets;
    bool cancelled = false;
    // A call has both shots but waits on one of them: get and save on the policy, candidates on
    // the catalogue.
    std::shared_ptr<OneShot<RoutingConfiguration>> policy = std::make_shared<OneShot<RoutingConfiguration>>();
    std::shared_ptr<OneShot<QList<RoutingCandidate>>> catalog = std::make_shared<OneShot<QList<RoutingCandidate>>>();
};

class ScriptedRoutingService final : public RoutingService {
public:
    // Mutable because the interface's methods are const and still have to record. The shared
    // pointers keep a RoutingCall in place while the list grows.
    mutable std::vector<std::shared_ptr<RoutingCall>> calls;

    RoutingRequest<RoutingConfiguration> get(const CapabilityRoutingScope& scope) const override
    {
        auto call = record(RoutingCall::Kind::get, scope);
        return {awaitShot(call->policy), cancelOf(call)};
    }
    RoutingRequest<QList<RoutingCandidate>> candidates(const CapabilityRoutingScope& scope) const override
    {
        auto call = record(RoutingCall::Kind::candidates, scope);
        return {awaitShot(call->catalog), cancelOf(call)};
    }
    RoutingRequest<RoutingConfiguration> save(const CapabilityRoutingScope& scope, qint64 expectedRevision,
        RoutingMode mode, const QList<RoutingTarget>& targets) const override
    {
        auto call = record(RoutingCall::Kind::save, scope);
        call->expectedRevision = expectedRevision;
        call->mode = mode;
        call->targets = targets;
        return {awaitShot(call->policy), cancelOf(call)};
    }

    // Needs at least one recorded call, so turn the loop first if the request is sent on a later
    // turn.
    RoutingCall& last() const { return *calls.back(); }

    // Ends every call still waiting, so no coroutine outlives the test; also those that the
    // failures and the events they post start (a refused save reads the policy again, a fresh
    // editor loads on its first turn).
    void drain() const
    {
        std::size_t drained = 0;
        do {
            // Goes by index and reads the size again, because failing a call can append new ones,
            // which would invalidate an iterator.
            while (drained < calls.size()) {
                const std::shared_ptr<RoutingCall> call = calls[drained++];
                call->policy->fail(std::make_exception_ptr(std::runtime_error("drained")));
                call->catalog->fail(std::make_exception_ptr(std::runtime_error("drained")));
            }
            QCoreApplication::processEvents();
        } while (drained < calls.size());
    }

private:
    std::shared_ptr<RoutingCall> record(RoutingCall::Kind kind, const CapabilityRoutingScope& scope) const
    {
        auto call = std::make_shared<RoutingCall>();
        call->kind = kind;
        call->scope = scope;
        calls.push_back(call);
        return call;
    }
    static std::function<void()> cancelOf(const std::shared_ptr<RoutingCall>& call)
    {
        // As the real service: the future ends at once.
        return [call] {
            call->cancelled = true;
            call->policy->fail(std::make_exception_ptr(OwnerGone()));
            call->catalog->fail(std::make_exception_ptr(OwnerGone()));
        };
    }
    // The shot is taken by value, so the coroutine's frame keeps it alive for as long as the task
    // waits.
    template <class T>
    static QCoro::Task<T> awaitShot(std::shared_ptr<OneShot<T>> shot)
    {
        co_return co_await shot->wait();
    }
};

} // namespace tolvane::test
