#pragma once

// Reads and edits the node agent's capability routing policy for one routing scope, and lists the
// cloud targets that may be chosen. Every reply is checked whole before it becomes a value.
//
//   RoutingRequest<RoutingConfiguration> request = routing.get(scope);   // throws at once without
//   cancelEarlier = request.cancel;                                        // a channel or scope
//   RoutingConfiguration configuration = co_await std::move(request.future);

#include "core/services/base_grpc_service.h"
#include "core/services/capability/routing_values.h"
#include "core/services/capability_routing_scope.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

namespace tolvane {

// A request in flight. After `cancel` the call is dropped and `future` throws OwnerGone
// (core/async/owner_gone.h) at once.
template <class T>
struct RoutingRequest {
    QCoro::Task<T> future;
    std::function<void()> cancel;
};

class RoutingService {
public:
    virtual ~RoutingService() = default;
    virtual RoutingRequest<RoutingConfiguration> get(const CapabilityRoutingScope& scope) const = 0;
    virtual RoutingRequest<QList<RoutingCandidate>> candidates(const CapabilityRoutingScope& scope) const = 0;
    virtual RoutingRequest<RoutingConfiguration> save(const CapabilityRoutingScope& scope, qint64 expectedRevision,
        RoutingMode mode, const QList<RoutingTarget>& targets) const = 0;
};

class GrpcRoutingService : public BaseGrpcService, public RoutingService {
public:
    using BaseGrpcService::BaseGrpcService;

    RoutingRequest<RoutingConfiguration> get(const CapabilityRoutingScope& scope) const override;
    RoutingRequest<QList<RoutingCandidate>> candidates(const CapabilityRoutingScope& scope) const override;
    RoutingRequest<RoutingConfiguration> save(const CapabilityRoutingScope& scope, qint64 expectedRevision,
        RoutingMode mode, const QList<RoutingTarget>& targets) const override;

    // The wire scope of a complete routing scope; FormatError "Invalid routing scope" otherwise.
    static brivanta::facade::capability::RoutingScope checkedScope(const CapabilityRoutingScope& scope);

protected:
    QString serviceName() const override { return QStringLiteral("GrpcRoutingService"); }

private:
    template <class Request, class Response, class Result>
    RoutingRequest<Result> request(const char* method, Request message,
        std::function<Result(const Response&)> map) const;

    // success true and no error code; otherwise the handled common failure is thrown.
    template <class Response>
    void check(const Response& reply) const;
};

} // namespace tolvane
