#pragma once

// The node agent's storage set-up facade: status, validation and initialisation of the data
// root, and the retry of an unavailable one. One instance for the process; the calls take the
// connector's current channel each time, so a reconnect's new channel is used at once.
//
//   StorageSetupStatus status = co_await StorageSetupGrpcService::instance().getStatus();
//
// A transport failure is logged ("getStorageSetupStatus 失败: code=UNAVAILABLE") and thrown as
// the public failure of handleGrpcError; a missing channel throws ChannelNotInitializedError and
// a protocol violation FormatError, both unlogged here.

#include "core/grpc/unary_call.h"
#include "core/log/tagged_logger.h"
#include "core/services/base_grpc_service.h"
#include "features/storage_setup/data/services/storage_setup_operations.h"

#include "brivanta/facade/storage/storage_setup.pb.h"

#include <chrono>
#include <string>

namespace tolvane {

class StorageSetupGrpcService : public BaseGrpcService, public StorageSetupOperations {
public:
    static constexpr std::chrono::seconds kStatusTimeout{5};
    static constexpr std::chrono::seconds kValidateTimeout{10};
    static constexpr std::chrono::seconds kInitializeTimeout{20};
    static constexpr std::chrono::seconds kRetryTimeout{20};

    // Over NodeAgentConnector::instance(); created on first use, never released.
    static StorageSetupGrpcService& instance();
    explicit StorageSetupGrpcService(const ChannelProvider& channels);

    QCoro::Task<StorageSetupStatus> getStatus() const override;
    QCoro::Task<StorageRootValidation> validateRoot(QString path) const override;
    QCoro::Task<InitializeStorageRootResult> initializeRoot(QString path) const override;
    QCoro::Task<StorageSetupStatus> retryRecovery() const override;

    // "/brivanta.facade.storage.StorageSetupService/<name>".
    static std::string methodPath(const char* name);

    // One call of this facade on the current channel with this service's interceptors, the
    // outcome unmapped (for the profile storage and backup operations, which map failures
    // their own way). Throws ChannelNotInitializedError without a channel.
    template <class Request, class Response>
    QCoro::Task<UnaryResult<Response>> unary(const char* method, Request request,
                                             std::chrono::milliseconds timeout) const
    {
        auto target = channel();
        CallOptions options = withClientInterceptors(createCallOptions(timeout));
        auto call = unaryWhileAlive<Request, Response>(std::move(target), methodPath(method), std::move(request),
                                                       std::move(options));
        UnaryResult<Response> result = co_await call;
        co_return result;
    }

    // A call whose transport failure is logged as "<operation> 失败: code=<status>" and thrown
    // as the public failure.
    template <class Request, class Response>
    QCoro::Task<Response> callMapped(const char* operation, const char* method, Request request,
                                     std::chrono::milliseconds timeout) const
    {
        auto call = callUnaryLogged<Request, Response>(logger_, QString::fromLatin1(operation), methodPath(method),
            std::move(request), createCallOptions(timeout));
        co_return co_await std::move(call);
    }

    const TaggedLogger& logger() const { return logger_; }

protected:
    QString serviceName() const override { return QStringLiteral("StorageSetupGrpcService"); }

private:
    TaggedLogger logger_{QStringLiteral("StorageSetupGrpc")};
};

}  // namespace tolvane
